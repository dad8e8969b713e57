// The copy loops at the client's sizes, against a per-row memcpy of the same rectangles and
// against SDL's blitter (plain, colour-keyed, and colour-keyed with RLE acceleration) on the same
// pixels. Runs interleaved and repeated; prints each case's time as a ratio to memcpy's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "present/blit.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF;
constexpr int kTargetWidth = 800;
constexpr int kTargetHeight = 600;

struct Size {
    const char* name;
    int width, height;
};
const Size kSizes[] = {{"layer800x600", 800, 600},
                       {"tile64x64", 64, 64},
                       {"sprite32x32", 32, 32},
                       {"glyph8x12", 8, 12}};

enum class Content { Disc, Stars, Noise };
const std::pair<Content, const char*> kContents[] = {
    {Content::Disc, "disc"}, {Content::Stars, "stars"}, {Content::Noise, "noise"}};

// Disc: a sprite, opaque inside a centred circle. Stars: 2% opaque pixels at random. Noise: half
// the pixels keyed at random, the worst case for anything that branches per pixel.
std::vector<uint32_t> MakeSource(const Size& size, Content content) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size.width) * size.height);
    std::mt19937 random(42);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            double dx = (x + 0.5) / size.width - 0.5, dy = (y + 0.5) / size.height - 0.5;
            bool opaque = content == Content::Disc    ? dx * dx + dy * dy < 0.2
                          : content == Content::Stars ? random() % 50 == 0
                                                      : random() % 2 == 0;
            pixels[static_cast<size_t>(y) * size.width + x] = opaque ? (random() & 0xFFFFFF) : kKey;
        }
    }
    return pixels;
}

// Every position of the rectangle that tiles the 800 x 600 target: one copy for the layer, a
// screenful of copies for the small sizes, so every case moves about the same number of pixels.
std::vector<std::pair<int, int>> Positions(const Size& size) {
    std::vector<std::pair<int, int>> positions;
    for (int y = 0; y + size.height <= kTargetHeight; y += size.height) {
        for (int x = 0; x + size.width <= kTargetWidth; x += size.width)
            positions.emplace_back(x, y);
    }
    return positions;
}

struct Fixture {
    Fixture(const Size& s, Content content)
        : size(s),
          source(MakeSource(s, content)),
          target(kTargetWidth * kTargetHeight, 0x101010),
          positions(Positions(s)) {}
    Size size;
    std::vector<uint32_t> source;
    std::vector<uint32_t> target;
    std::vector<std::pair<int, int>> positions;
    uint32_t* At(int x, int y) { return target.data() + static_cast<size_t>(y) * kTargetWidth + x; }
    void Count(benchmark::State& state) const {
        state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()) *
                                size.width * size.height);
    }
};

void Memcpy(benchmark::State& state, Size size, Content content) {
    Fixture f(size, content);
    const size_t rowBytes = static_cast<size_t>(size.width) * 4;
    for (auto _ : state) {
        for (auto [x, y] : f.positions) {
            const uint32_t* from = f.source.data();
            uint32_t* to = f.At(x, y);
            for (int row = 0; row < size.height; ++row) {
                std::memcpy(to, from, rowBytes);
                from += size.width;
                to += kTargetWidth;
            }
        }
        benchmark::ClobberMemory();
    }
    f.Count(state);
}

void Opaque(benchmark::State& state, Size size, Content content) {
    Fixture f(size, content);
    for (auto _ : state) {
        for (auto [x, y] : f.positions) {
            blit::CopyOpaque(f.source.data(), size.width, f.At(x, y), kTargetWidth, size.width,
                             size.height);
        }
        benchmark::ClobberMemory();
    }
    f.Count(state);
}

// What a keyed draw does: the runs found when the key was set (outside the timing), then the copy.
void Keyed(benchmark::State& state, Size size, Content content) {
    Fixture f(size, content);
    blit::KeyedRuns runs =
        blit::FindRuns(f.source.data(), size.width, size.width, size.height, kKey);
    for (auto _ : state) {
        for (auto [x, y] : f.positions) {
            blit::CopyKeyedRuns(runs, f.source.data(), size.width, 0, 0, f.At(x, y), kTargetWidth,
                                size.width, size.height, kKey);
        }
        benchmark::ClobberMemory();
    }
    f.Count(state);
}

// The block blend alone, every row, without the runs.
void KeyedBlocks(benchmark::State& state, Size size, Content content) {
    Fixture f(size, content);
    for (auto _ : state) {
        for (auto [x, y] : f.positions) {
            blit::CopyKeyed(f.source.data(), size.width, f.At(x, y), kTargetWidth, size.width,
                            size.height, kKey);
        }
        benchmark::ClobberMemory();
    }
    f.Count(state);
}

// The obvious loop with a branch per pixel, for reference.
void KeyedBranch(benchmark::State& state, Size size, Content content) {
    Fixture f(size, content);
    for (auto _ : state) {
        for (auto [x, y] : f.positions) {
            const uint32_t* from = f.source.data();
            uint32_t* to = f.At(x, y);
            for (int row = 0; row < size.height; ++row) {
                for (int column = 0; column < size.width; ++column) {
                    uint32_t pixel = from[column];
                    if (pixel != kKey) to[column] = pixel;
                    benchmark::DoNotOptimize(pixel);  // keeps the loop a loop of branches
                }
                from += size.width;
                to += kTargetWidth;
            }
        }
        benchmark::ClobberMemory();
    }
    f.Count(state);
}

enum class SdlMode { Plain, Keyed, KeyedRle };

void Sdl(benchmark::State& state, Size size, Content content, SdlMode mode) {
    Fixture f(size, content);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        f.source.data(), size.width, size.height, 32, size.width * 4, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
        f.target.data(), kTargetWidth, kTargetHeight, 32, kTargetWidth * 4, SDL_PIXELFORMAT_RGB888);
    if (mode != SdlMode::Plain) SDL_SetColorKey(source, SDL_TRUE, kKey);
    if (mode == SdlMode::KeyedRle) SDL_SetSurfaceRLE(source, 1);
    SDL_Rect first{0, 0, size.width, size.height};
    SDL_BlitSurface(source, nullptr, target, &first);  // builds the RLE form outside the timing
    for (auto _ : state) {
        for (auto [x, y] : f.positions) {
            SDL_Rect at{x, y, size.width, size.height};
            SDL_BlitSurface(source, nullptr, target, &at);
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
    f.Count(state);
}

// Collects the fastest repetition of every case (CPU time: the least disturbed by other work on a
// shared machine) and prints them as ratios to memcpy of the same size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
                fastest_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::cout << "\nTime as a multiple of memcpy of the same rectangles (lower is faster):\n";
        for (const Size& size : kSizes) {
            double base = fastest_[std::string("memcpy/") + size.name];
            for (const auto& [name, time] : fastest_) {
                if (name.find(size.name) == std::string::npos || base <= 0) continue;
                std::printf("  %-36s %8.2fx\n", name.c_str(), time / base);
            }
        }
    }

private:
    std::map<std::string, double> fastest_;
};

}  // namespace

// Every case, with the fastest repetition as an extra statistic.
template <typename... Arguments>
void Register(const std::string& name, Arguments&&... arguments) {
    benchmark::RegisterBenchmark(name.c_str(), std::forward<Arguments>(arguments)...)
        ->ComputeStatistics("min", [](const std::vector<double>& times) {
            return *std::min_element(times.begin(), times.end());
        });
}

int main(int argc, char** argv) {
    for (const Size& size : kSizes) {
        std::string s = size.name;
        // Opaque copies do not depend on the content; they run on the noise picture.
        Register(std::string("memcpy/") + s, Memcpy, size, Content::Noise);
        Register(std::string("opaque/") + s, Opaque, size, Content::Noise);
        Register(std::string("sdl_plain/") + s, Sdl, size, Content::Noise, SdlMode::Plain);
        for (const auto& [content, contentName] : kContents) {
            std::string c = "/" + s + "/" + contentName;
            Register(std::string("keyed") + c, Keyed, size, content);
            Register(std::string("keyed_blocks") + c, KeyedBlocks, size, content);
            Register(std::string("keyed_branch") + c, KeyedBranch, size, content);
            Register(std::string("sdl_keyed") + c, Sdl, size, content, SdlMode::Keyed);
            Register(std::string("sdl_keyed_rle") + c, Sdl, size, content, SdlMode::KeyedRle);
        }
    }
    // Interleaved and repeated, so that a slow moment of a shared machine hits every case alike.
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string repetitions = "--benchmark_repetitions=9";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string minTime = "--benchmark_min_time=0.05";
    for (std::string* flag : {&interleave, &repetitions, &aggregates, &minTime}) {
        arguments.insert(arguments.begin() + 1, flag->data());
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
