// The short sounds: interface click and beep, event chimes and alarms, guns, hits, cannon,
// missiles, crashes and explosions. Each fits its length in the manifest and ends in silence.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "asset_set.h"
#include "manifest.h"
#include "synth.h"

namespace assetgen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// The sample count for the length listed for path in the manifest.
int Count(const char* path, int rate) {
    return SampleCount(RequireAsset(path).seconds, rate);
}

struct Partial {
    double frequency;
    double amplitude;
    double decay;  // seconds to fall to 1/e
};

// A struck metal or glass: a sum of decaying, often inharmonic, partials, each rising over its
// first 1.5 ms so the strike has an edge but no click.
Signal Ring(int count, int rate, std::initializer_list<Partial> partials) {
    // Partials are summed, so the peak can exceed 1; Finish normalises it afterwards.
    Signal s(static_cast<size_t>(count), 0.0f);
    // 1.5 ms is about 66 samples at 44100 Hz and 33 at 22050 Hz.
    const double attack = 0.0015;
    for (const auto& [f, a, decay] : partials) {
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / rate;
            const double rise = std::min(1.0, t / attack);
            // Each partial rises linearly over the attack, then falls by 1/e every decay seconds.
            s[size_t(i)] += float(a * rise * std::sin(kTau * f * t) * std::exp(-t / decay));
        }
    }
    return s;
}

// Decaying noise through a low-pass: the body of a bang.
Signal Burst(int count, int rate, double cutoff, double decay, uint64_t seed) {
    Signal s = LowPass(WhiteNoise(count, seed), cutoff, rate);
    Envelope(s, rate, 0.002, decay);
    return s;
}

// A falling sine: the thump under shots and explosions.
Signal Thump(int count, int rate, double from, double to, double decay) {
    Signal s = SineSweep(Glide(from, to, count), rate);
    Envelope(s, rate, 0.003, decay);
    return s;
}

// Finishes an effect: a short fade to silence and the peak level.
Signal Finish(Signal s, int rate, double peak) {
    // The fade lasts 30 ms, or a quarter of the sound if that is shorter; a 0.08 s sound gets 0.02
    // s. Normalising after the fade keeps the peak exact.
    FadeOut(s, rate, std::min(0.03, s.size() / double(rate) / 4));
    Normalise(s, peak);
    return s;
}

Wave Click() {
    const int rate = 44100, n = Count("sounds/interface/int_click02.wav", rate);
    // A 3 ms noise tick gives the edge, and two short high partials give it a pitch.
    Signal s = Burst(n, rate, 6000, 0.003, 61);
    AddInto(s, Ring(n, rate, {{3200, 0.5, 0.006}, {5100, 0.2, 0.004}}), 1.0);
    return Mono(Finish(s, rate, 0.7), rate);
}

Wave Beep() {
    const int rate = 22050, n = Count("sounds/interface/int_beep02.wav", rate);
    // The 1 s decays leave the partials almost level, so the envelope below sets the shape. 2093
    // and 3139.5 are the second and third harmonics of 1046.5.
    Signal s = Ring(n, rate, {{1046.5, 0.8, 1.0}, {2093, 0.15, 1.0}, {3139.5, 0.05, 1.0}});
    Envelope(s, rate, 0.005, 0.09);
    return Mono(Finish(s, rate, 0.6), rate);
}

Wave ServerMessage() {
    const int rate = 22050, n = Count("sounds/events/message_server.wav", rate);
    // Two chimes: the first leans left, and the second starts 1/8 s later and leans right, so the
    // sound moves across.
    Signal left(size_t(n), 0.0f), right(size_t(n), 0.0f);
    const Signal first = Ring(n, rate, {{1318.5, 0.7, 0.15}, {2637, 0.2, 0.08}});
    // Shortened by its offset so that it ends with the buffer.
    const Signal second = Ring(n - rate / 8, rate, {{1760, 0.7, 0.2}, {3520, 0.2, 0.1}});
    AddInto(left, first, 1.0);
    AddInto(right, first, 0.6);
    AddInto(left, second, 0.6, rate / 8);
    AddInto(right, second, 1.0, rate / 8);
    return Stereo(Finish(left, rate, 0.6), Finish(right, rate, 0.6), rate);
}

Wave Countdown() {
    // At 11025 Hz the limit is 5512.5 Hz, above every partial here and above the 3000 Hz burst.
    const int rate = 11025, n = Count("sounds/events/message_countdown.wav", rate);
    Signal s = Ring(n, rate, {{660, 0.8, 0.12}, {1320, 0.25, 0.05}});
    AddInto(s, Burst(n, rate, 3000, 0.004, 62), 0.5);
    return Mono(Finish(s, rate, 0.6), rate);
}

Wave CargoTaken() {
    const int rate = 22050, n = Count("sounds/events/depot_cargo_take.wav", rate);
    // A falling thump and a puff of noise, then two rings at 0.15 s and 0.27 s, each cut to end
    // with the buffer.
    Signal s = Thump(n, rate, 140, 60, 0.06);
    AddInto(s, Burst(n, rate, 1500, 0.03, 63), 0.6);
    const int at = SampleCount(0.15, rate);
    AddInto(s, Ring(n - at, rate, {{880, 0.5, 0.15}, {1760, 0.2, 0.1}}), 0.7, at);
    const int at2 = SampleCount(0.27, rate);
    AddInto(s, Ring(n - at2, rate, {{1318.5, 0.5, 0.18}, {2637, 0.2, 0.1}}), 0.7, at2);
    return Mono(Finish(s, rate, 0.7), rate);
}

Wave Repair() {
    const int rate = 22050, n = Count("sounds/events/depot_repair.wav", rate);
    Signal left(size_t(n), 0.0f), right(size_t(n), 0.0f);
    // A ratchet of clicks, then a rising power-up tone.
    for (int k = 0; k < 6; ++k) {
        // Six 30 ms ticks, 50 ms apart from 0 s to 0.25 s, each with its own noise seed.
        const Signal tick = Burst(SampleCount(0.03, rate), rate, 4000, 0.006, 64 + uint64_t(k));
        // Even ticks are louder on the right and odd ones on the left, so the ratchet alternates
        // between channels.
        AddInto(k % 2 ? left : right, tick, 0.8, SampleCount(0.05 * k, rate));
        AddInto(k % 2 ? right : left, tick, 0.4, SampleCount(0.05 * k, rate));
    }
    const int at = SampleCount(0.25, rate);
    // The tone starts at 0.25 s, as the last tick starts, and lasts to the end. Its second voice
    // runs at 1.5 times the pitch, weighted 0.4.
    Signal rise = SineSweep(Glide(330, 990, n - at), rate);
    AddInto(rise, SineSweep(Glide(495, 1485, n - at), rate), 0.4);
    Envelope(rise, rate, 0.08, 0.3);
    AddInto(left, rise, 0.5, at);
    AddInto(right, rise, 0.5, at);
    return Stereo(Finish(left, rate, 0.6), Finish(right, rate, 0.6), rate);
}

Wave HealthLow() {
    const int rate = 22050, n = Count("sounds/events/player_health_low.wav", rate);
    Signal s(size_t(n), 0.0f);
    for (int k = 0; k < 2; ++k) {
        // Two 0.16 s beeps, starting at 0.05 s and 0.40 s; each drops from 920 Hz to 700 Hz
        // halfway through.
        const int len = SampleCount(0.16, rate);
        Signal tone(static_cast<size_t>(len));
        double phase = 0;  // carried across the change of pitch, which would click otherwise
        for (int i = 0; i < len; ++i) {
            const double f = i < len / 2 ? 920 : 700;
            // The tanh of three times the sine squares the wave off into a buzzier tone, scaled to
            // 0.5.
            tone[size_t(i)] = float(std::tanh(3 * std::sin(phase)) * 0.5);
            phase += kTau * f / rate;
        }
        Envelope(tone, rate, 0.004, 0.5);
        FadeOut(tone, rate, 0.01);
        AddInto(s, tone, 1.0, SampleCount(0.05 + 0.35 * k, rate));
    }
    return Mono(Finish(s, rate, 0.6), rate);
}

Wave GunFire() {
    const int rate = 22050, n = Count("sounds/weapons/weap_gun_fire01.wav", rate);
    Signal s(size_t(n), 0.0f);
    for (int shot = 0; shot < 3; ++shot) {
        // Three 90 ms shots, 75 ms apart, overlap by 15 ms, at levels 1.0, 0.9 and 0.8.
        const int len = SampleCount(0.09, rate);
        Signal bang = Burst(len, rate, 5000, 0.012, 70 + uint64_t(shot));
        AddInto(bang, Thump(len, rate, 180, 70, 0.02), 0.8);
        AddInto(s, bang, 1.0 - 0.1 * shot, SampleCount(0.075 * shot, rate));
    }
    return Mono(Finish(s, rate, 0.85), rate);
}

// A bullet striking metal; the third one whines off as a ricochet.
Wave GunHit(const char* path, double pitch, bool ricochet, int rate, uint64_t seed) {
    const int n = Count(path, rate);
    // pitch scales all three ring partials together; for example, 0.8 puts the lowest at 1840 Hz.
    Signal s = Burst(n, rate, 7000, 0.006, seed);
    AddInto(
        s,
        Ring(n, rate,
             {{2300 * pitch, 0.5, 0.05}, {3710 * pitch, 0.35, 0.035}, {5230 * pitch, 0.2, 0.02}}),
        0.8);
    if (ricochet) {
        // The whine falls from 3200 Hz to 1400 Hz over the whole sound.
        Signal whine = SineSweep(Glide(3200, 1400, n), rate);
        Envelope(whine, rate, 0.01, 0.08);
        AddInto(s, whine, 0.35);
    }
    return Mono(Finish(s, rate, 0.7), rate);
}

// An explosion: a crack, a noisy body and a low rumble; wide: the channels differ in their noise.
Wave Blast(const char* path, int rate, double size, bool stereo, uint64_t seed) {
    const int n = Count(path, rate);
    Signal channels[2];
    // Only channel 0 is built when stereo is false.
    for (int c = 0; c < (stereo ? 2 : 1); ++c) {
        // A bigger size gives a lower, longer body. Size 1 cuts at 1500 Hz with a 0.12 s decay,
        // and size 1.6 cuts at 1275 Hz with 0.192 s.
        Signal s = Burst(n, rate, 900 + 600 / size, 0.12 * size, seed + uint64_t(c));
        // The seed offsets 0, 10 and 20, plus the channel, give each layer and each channel its
        // own noise.
        AddInto(s, Burst(n, rate, 6000, 0.015, seed + 10 + uint64_t(c)), 0.3);
        AddInto(s, Thump(n, rate, 90, 30, 0.18 * size), 0.9);
        // The rumble is filtered twice, at 300 Hz and then at 200 Hz, and carries the largest
        // weight, 2.0.
        AddInto(s, LowPass(Burst(n, rate, 300, 0.35 * size, seed + 20 + uint64_t(c)), 200, rate),
                2.0);
        channels[c] = Finish(s, rate, 0.95);
    }
    if (!stereo) return Mono(channels[0], rate);
    return Stereo(channels[0], channels[1], rate);
}

Wave CannonFire() {
    const int rate = 44100, n = Count("sounds/weapons/weap_cannon_fire.wav", rate);
    Signal channels[2];
    for (int c = 0; c < 2; ++c) {
        Signal s = Burst(n, rate, 8000, 0.01, 80 + uint64_t(c));
        // Normalising the crack to 0.4 first fixes its level before the thump and boom are added
        // at their weights.
        Normalise(s, 0.4);
        AddInto(s, Thump(n, rate, 110, 38, 0.15), 1.4);
        AddInto(s, Burst(n, rate, 700, 0.25, 82 + uint64_t(c)), 1.6);
        channels[c] = Finish(s, rate, 0.95);
    }
    return Stereo(channels[0], channels[1], rate);
}

Wave MissileLaunch() {
    const int rate = 22050, n = Count("sounds/weapons/weap_missle_launch.wav", rate);
    std::vector<double> centre(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        // t runs from 0 to 1 over the sound. The sine peaks at t = 0.3125, giving 600 + 2400 ×
        // 0.84375 = 2625 Hz. It returns to 600 Hz at t = 0.625 and stays there.
        centre[size_t(i)] =
            600 + 2400 * std::sin(std::numbers::pi * std::min(1.0, t * 1.6)) * (1 - 0.5 * t);
    }
    Signal s = BandPass(WhiteNoise(n, 90), centre, 1.5, rate);
    Envelope(s, rate, 0.05, 0.35);
    AddInto(s, Burst(n, rate, 2500, 0.02, 91), 0.6);  // ignition pop
    return Mono(Finish(s, rate, 0.8), rate);
}

// A crash of metal on metal or rock: a heavy thud with clanging.
Wave Crash(const char* path, int rate, double weight, uint64_t seed) {
    const int n = Count(path, rate);
    // weight lowers every pitch and lengthens every decay. Weight 1.6 starts the thump at 75 Hz
    // with a 0.128 s decay and puts the lowest ring at 256.25 Hz.
    Signal s = Thump(n, rate, 120 / weight, 45, 0.08 * weight);
    AddInto(s, Burst(n, rate, 2500, 0.05 * weight, seed), 0.9);
    AddInto(
        s,
        Ring(n, rate,
             {{410 / weight, 0.3, 0.12}, {1130 / weight, 0.25, 0.08}, {1870 / weight, 0.2, 0.05}}),
        0.7);
    return Mono(Finish(s, rate, 0.85), rate);
}

}  // namespace

void MakeEffectSounds(AssetSet& set) {
    // Each builder reads its length from the manifest under the same path it is stored under here.
    set.AddSound("sounds/interface/int_click02.wav", Click(), 16);
    set.AddSound("sounds/interface/int_beep02.wav", Beep(), 8);
    set.AddSound("sounds/events/message_server.wav", ServerMessage(), 16);
    set.AddSound("sounds/events/message_countdown.wav", Countdown(), 8);
    set.AddSound("sounds/events/depot_cargo_take.wav", CargoTaken(), 16);
    set.AddSound("sounds/events/depot_repair.wav", Repair(), 16);
    set.AddSound("sounds/events/player_health_low.wav", HealthLow(), 8);
    set.AddSound("sounds/weapons/weap_gun_fire01.wav", GunFire(), 16);
    set.AddSound("sounds/weapons/weap_gun_hit00.wav",
                 GunHit("sounds/weapons/weap_gun_hit00.wav", 1.0, false, 22050, 71), 16);
    set.AddSound("sounds/weapons/weap_gun_hit01.wav",
                 GunHit("sounds/weapons/weap_gun_hit01.wav", 0.8, false, 22050, 72), 8);
    // Only this hit has the ricochet and the 44100 Hz rate.
    set.AddSound("sounds/weapons/weap_gun_hit02.wav",
                 GunHit("sounds/weapons/weap_gun_hit02.wav", 1.15, true, 44100, 73), 16);
    set.AddSound("sounds/weapons/weap_cannon_fire.wav", CannonFire(), 16);
    set.AddSound("sounds/weapons/weap_missle_launch.wav", MissileLaunch(), 16);
    set.AddSound("sounds/weapons/weap_missle_explode.wav",
                 Blast("sounds/weapons/weap_missle_explode.wav", 22050, 1.0, true, 100), 16);
    set.AddSound("sounds/vehicles/veh_crash00.wav",
                 Crash("sounds/vehicles/veh_crash00.wav", 22050, 1.0, 110), 16);
    set.AddSound("sounds/vehicles/veh_crash01.wav",
                 Crash("sounds/vehicles/veh_crash01.wav", 22050, 1.3, 111), 8);
    set.AddSound("sounds/vehicles/veh_crash02.wav",
                 Crash("sounds/vehicles/veh_crash02.wav", 22050, 1.6, 112), 16);
    set.AddSound("sounds/vehicles/veh_explode.wav",
                 Blast("sounds/vehicles/veh_explode.wav", 44100, 1.6, true, 120), 16);
}

}  // namespace assetgen
