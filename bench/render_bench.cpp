// SPDX-License-Identifier: GPL-3.0-or-later
// What drawing the stage costs: the worst frame (the 11 x 11 board with every ball animating, a
// round button pulsing under the pointer) at 1024 x 768, from cached pictures and as vectors, the
// clock step that animates it, and an idle frame, each against copying one 1024 x 768 frame buffer
// in the same run.
#include "movie/presentation/looks.hpp"
#include "stage_fixture.hpp"

#include "median_keeper.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr double kFrameBudgetMs = 40;

void FrameBufferCopy(benchmark::State& state) {
    std::vector<unsigned char> from(kWidth * kHeight * 4, 0x99), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// The busiest stage the game shows: 121 balls, each in its own place of a selection pulse, which
// never ends, and the pointer on a window button.
struct BusyStage {
    presentation::testing::StageFixture f;
    player::Renderer renderer;
    player::SurfacePtr image = player::makeImage(kWidth, kHeight);

    BusyStage() {
        f.attachBoard(3);
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 11; ++c) {
                player::Clip& cell = f.cell(r, c);
                const int colour = (r * 5 + c * 3) % 6 + 1;
                cell.gotoAndPlay(cell.frameOfLabel("sp" + std::to_string(colour)) + (r * 11 + c) % 16);
            }
        f.stage.mouseMove({463.75, 11.75});
    }
    void frame() {
        f.stage.tick();
        renderer.render(f.stage, image.get());
    }
};

// Drawing only: the clock moves every ball on between two frames, outside the measured time.
void WorstFrame(benchmark::State& state, bool cached) {
    BusyStage busy;
    busy.f.looks().caching = cached;
    for (int i = 0; i < 32; ++i)
        busy.frame(); // every picture of the pulse drawn once
    for (auto _ : state) {
        state.PauseTiming();
        busy.f.stage.tick();
        state.ResumeTiming();
        busy.renderer.render(busy.f.stage, busy.image.get());
    }
}

// The clock's step that moves the 121 balls on, for comparison with the drawing.
void WorstFrameTick(benchmark::State& state) {
    BusyStage busy;
    for (auto _ : state)
        busy.f.stage.tick();
}

void IdleFrame(benchmark::State& state) {
    BusyStage busy;
    busy.frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(busy.renderer.renderIfChanged(busy.f.stage, busy.image.get()));
    if (busy.renderer.framesDrawn() != 1) state.SkipWithError("an idle frame drew");
}

} // namespace

int main(int argc, char** argv) {
    // The machine may be busy with other work: each is repeated and the medians compared.
    auto m = medianTimes(
        {benchmark::RegisterBenchmark("FrameBufferCopy", FrameBufferCopy),
         benchmark::RegisterBenchmark("WorstFrame", [](benchmark::State& s) { WorstFrame(s, true); }),
         benchmark::RegisterBenchmark("WorstFrameAsVectors",
                                      [](benchmark::State& s) { WorstFrame(s, false); }),
         benchmark::RegisterBenchmark("WorstFrameTick", WorstFrameTick),
         benchmark::RegisterBenchmark("IdleFrame", IdleFrame)},
        &argc, argv);

    const double copy = m["FrameBufferCopy"];
    if (copy <= 0) return 0;
    std::printf("\nMedians of the repetitions (processor time), against copying one %d x %d frame buffer "
                "(%.3f ms):\n",
                kWidth, kHeight, copy / 1e6);
    for (const char* name : {"WorstFrame", "WorstFrameAsVectors", "WorstFrameTick", "IdleFrame"}) {
        if (!m.count(name)) continue;
        const double ms = m[name] / 1e6;
        if (ms < 0.001)
            std::printf("  %-20s %8.1f ns  %8.6f x the copy\n", name, m[name], m[name] / copy);
        else
            std::printf("  %-20s %8.3f ms  %8.2f x the copy  %6.2f %% of the %.0f ms frame\n", name, ms,
                        m[name] / copy, 100 * ms / kFrameBudgetMs, kFrameBudgetMs);
    }
    return 0;
}
