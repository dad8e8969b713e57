// The sounds that play over and over: the three ambiences (ship's hum on the menu, computer beeps
// in the lobby, wind on the surface) and the three engine notes. Each is longer than 2 s, so the
// client streams it; every periodic part fits a whole number of cycles into the loop and the noise
// is crossfaded, so the end runs into the start without a click.
#include <cmath>
#include <numbers>

#include "asset_set.h"
#include "manifest.h"
#include "synth.h"

namespace assetgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

double Seconds(const char* path) {
    return RequireAsset(path).seconds;
}

// A sum of sines (frequency, amplitude) over count samples.
Signal Tones(std::initializer_list<std::pair<double, double>> partials, int count, int rate,
             double phase = 0) {
    Signal s(size_t(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (const auto& [f, a] : partials) v += a * std::sin(kTau * f * t + phase);
        s[size_t(i)] = float(v);
    }
    return s;
}

Wave MenuShip() {
    const int rate = 22050;
    const int count = SampleCount(Seconds("sounds/ambient/amb_menu_ship.wav"), rate);
    const int fade = rate / 2, longer = count + fade;
    Signal channels[2];
    for (int c = 0; c < 2; ++c) {
        Signal hum =
            Tones({{55, 0.5}, {110.5, 0.3}, {165, 0.14}, {330, 0.05}}, longer, rate, c * 0.3);
        Signal vent =
            LowPass(LowPass(HighPass(WhiteNoise(longer, 11 + c), 120, rate), 700, rate), 900, rate);
        Signal mix(static_cast<size_t>(longer));
        for (int i = 0; i < longer; ++i) {
            const double t = double(i) / rate;
            const double swell = 1 + 0.25 * std::sin(kTau * t / 3 + c);  // 3 s: twice per loop
            mix[size_t(i)] = float(hum[size_t(i)] * swell * 0.6 + vent[size_t(i)] * 2.2);
        }
        channels[c] = MakeLoop(mix, count, fade);
    }
    Normalise(channels[0], 0.32);
    Normalise(channels[1], 0.32);
    return Stereo(channels[0], channels[1], rate);
}

Wave LobbyBeeps() {
    const int rate = 22050;
    const int count = SampleCount(Seconds("sounds/ambient/amb_lobby_beeps.wav"), rate);
    const int fade = rate / 4, longer = count + fade;
    Signal room = Tones({{60, 0.12}, {120, 0.06}}, longer, rate);
    AddInto(room, LowPass(WhiteNoise(longer, 21), 900, rate), 0.5);
    Signal loop = MakeLoop(room, count, fade);
    // Computer chatter: short soft blips, all ending well before the loop wraps.
    struct Blip {
        double at, freq;
    };
    constexpr Blip kBlips[] = {{0.20, 1320}, {0.32, 1760}, {0.95, 990},  {1.60, 1480}, {1.72, 1480},
                               {1.84, 1975}, {2.55, 1175}, {3.05, 1568}, {3.17, 1320}, {3.50, 880}};
    for (const Blip& blip : kBlips) {
        Signal tone = SineSweep(Constant(blip.freq, SampleCount(0.07, rate)), rate);
        Envelope(tone, rate, 0.004, 0.02);
        FadeOut(tone, rate, 0.01);
        AddInto(loop, tone, 0.35, SampleCount(blip.at, rate));
    }
    Normalise(loop, 0.45);
    return Mono(loop, rate);
}

Wave SurfaceWind() {
    const int rate = 44100;
    const int count = SampleCount(Seconds("sounds/ambient/amb_surface_wind.wav"), rate);
    const int fade = rate, longer = count + fade;
    const double period = double(count) / rate;
    Signal channels[2];
    for (int c = 0; c < 2; ++c) {
        std::vector<double> centre(static_cast<size_t>(longer));
        Signal gust(static_cast<size_t>(longer));
        for (int i = 0; i < longer; ++i) {
            const double t = double(i) / rate;
            centre[size_t(i)] = 420 + 260 * std::sin(kTau * t / period + c * 1.3) +
                                90 * std::sin(kTau * 3 * t / period + 0.7);
            gust[size_t(i)] = float(0.55 + 0.3 * std::sin(kTau * t / period + 2.0 + c) +
                                    0.15 * std::sin(kTau * 4 * t / period));
        }
        Signal howl = BandPass(WhiteNoise(longer, 31 + c), centre, 3.0, rate);
        Signal rumble = LowPass(WhiteNoise(longer, 41 + c), 160, rate);
        for (int i = 0; i < longer; ++i) {
            howl[size_t(i)] = (howl[size_t(i)] + rumble[size_t(i)] * 3.0f) * gust[size_t(i)];
        }
        channels[c] = MakeLoop(howl, count, fade);
    }
    Normalise(channels[0], 0.4);
    Normalise(channels[1], 0.4);
    return Stereo(channels[0], channels[1], rate);
}

// An engine turning at firing rate f: a sub-octave thump, a buzzing harmonic series and
// combustion noise pulsed with each firing. f and f / 2 fit whole cycles into the loop.
Signal Engine(const char* path, double f, double brightness, double grit, int rate, uint64_t seed) {
    const int count = SampleCount(Seconds(path), rate);
    const int fade = rate / 5, longer = count + fade;
    Signal noise = WhiteNoise(longer, seed);
    Signal body(static_cast<size_t>(longer));
    for (int i = 0; i < longer; ++i) {
        // Started a third of a cycle in, so the loop's seam falls between two firings.
        const double t = double(i) / rate + 0.37 / f;
        const double cycle = std::fmod(f * t, 1.0);
        const double pulse = std::exp(-cycle * 5);
        double v = 0.7 * std::sin(kTau * f / 2 * t) + 0.5 * (2 * cycle - 1) * pulse;
        for (int h = 2; h <= 6; ++h) v += 0.3 / h * std::sin(kTau * f * h * t + h);
        v += grit * noise[size_t(i)] * pulse;
        body[size_t(i)] = float(v);
    }
    Signal loop =
        MakeLoop(LowPass(LowPass(body, brightness, rate), brightness * 1.5, rate), count, fade);
    Normalise(loop, 0.45);
    return loop;
}

}  // namespace

void MakeLoopSounds(AssetSet& set) {
    set.AddSound("sounds/ambient/amb_menu_ship.wav", MenuShip(), 16);
    set.AddSound("sounds/ambient/amb_lobby_beeps.wav", LobbyBeeps(), 8);
    set.AddSound("sounds/ambient/amb_surface_wind.wav", SurfaceWind(), 16);
    set.AddSound("sounds/vehicles/veh_1.wav",
                 Mono(Engine("sounds/vehicles/veh_1.wav", 28, 500, 0.6, 22050, 51), 22050), 16);
    set.AddSound("sounds/vehicles/veh_3a.wav",
                 Mono(Engine("sounds/vehicles/veh_3a.wav", 44, 1000, 0.9, 22050, 52), 22050), 8);
    set.AddSound("sounds/vehicles/veh_3b.wav",
                 Mono(Engine("sounds/vehicles/veh_3b.wav", 68, 1900, 1.1, 44100, 53), 44100), 16);
}

}  // namespace assetgen
