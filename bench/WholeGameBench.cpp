// A whole game of 50 sweeps, about 24,000 frames of update and draw, on the
// headless backend with recording off: the cost of the game's own work per
// game, without a window or a display to wait for.

#include <benchmark/benchmark.h>

#include "FieldData.h"
#include "ScriptedPlayer.h"
#include "field/FallingBlock.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;
using tessellux_test::ScriptedPlayer;

namespace {

void WholeGame(benchmark::State& state) {
    const tessellux_test::GameDataRoot root;
    // Built once, as in the program; every game starts with `initialize`.
    FallingBlock field;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Every iteration plays the same game.
        state.PauseTiming();
        hl::reset({.seed = 1, .keys = nullptr, .record = false});
        ScriptedPlayer player;
        state.ResumeTiming();

        tessellux_test::startGame(field);
        while (!field.gameOver) {
            hl::setKeys(player.keysFor(field));
            field.update();
            field.draw();
            ++frames;
        }
        if (field.pile.overflow) state.SkipWithError("the player lost before the 50th sweep");
        benchmark::DoNotOptimize(field.counters.data());
    }
    state.counters["frames/game"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(WholeGame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
