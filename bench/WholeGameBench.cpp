// A whole game of 50 sweeps, about 24,000 frames of update and draw, on the
// headless backend with recording off: the cost of the game's own work per
// game, without a window or a display to wait for. Starting the game (which
// decodes the pictures again after the backend's reset) is not timed.

#include <benchmark/benchmark.h>

#include "AllocationCount.h"
#include "WholeGame.h"

using tessellux_test::ScriptedPlayer;

namespace {

void WholeGame(benchmark::State& state) {
    const tessellux_test::GameDataRoot root;
    // Built once, as in the program; every game starts with `initialize`.
    PlayField field;
    std::int64_t frames = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        // Every iteration plays the same game.
        state.PauseTiming();
        tessellux_bench::startFreshGame(field);
        ScriptedPlayer player;
        state.ResumeTiming();

        const AllocationCount count;
        frames += tessellux_bench::playToTheEnd(field, player);
        allocations += count.made();
        if (field.game().pile().overflow) state.SkipWithError("the player lost before the 50th sweep");
        benchmark::DoNotOptimize(field.game().counters());
    }
    state.counters["frames/game"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Heap allocations per frame, game code and backend.
    state.counters["allocs/frame"] =
        benchmark::Counter(frames == 0 ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frames));
    // How many times faster than real time (60 frames a second) games run:
    // seconds of play per second of CPU time, shown as "k/s" for thousands.
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
