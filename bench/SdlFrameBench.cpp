// One play frame of the real game through the SDL backend: messages, clear,
// the field's update and draw over a full pile, and the present, on SDL's
// software renderer with the offscreen video driver (no display, no GPU) and
// the silent audio driver, with the real Data/ and frames unpaced. Heap
// allocations are counted per frame: those of the game and of our platform
// layer (operator new) and, apart, those SDL and its libraries make inside
// themselves through SDL_malloc.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "AllocationCount.h"
#include "ProgramLayout.h"
#include "SdlAllocationCount.h"
#include "program/Program.h"
#include "platform/AssetPath.h"
#include "platform/sdl/control/SdlControl.h"

namespace {

// No key is ever held; the script never ends.
class NoKeys : public platform::KeySource {
public:
    bool nextFrame(platform::KeyboardState& keys) override {
        keys.fill(0);
        return true;
    }
};

// Blocks in every cell from row 4 down, in a checkerboard of white and blue
// so that no square forms: the pile stays full until the bench overflows.
void fillPile(rules::Pile& pile) {
    const rules::FieldSize size = pile.fieldSize();
    pile.reset(size);
    for (int row = 4; row < size.rows; ++row) {
        for (int column = 0; column < size.columns; ++column) {
            pile.put(row, column, (row + column) % 2 == 0 ? rules::White : rules::Blue);
        }
    }
}

void startFullGame(Program& program) {
    program.startGame();
    fillPile(tessellux_test::GameLayout::pile(tessellux_test::ProgramLayout::game(program)));
}

Program* program = nullptr;

void PlayFrame(benchmark::State& state) {
    startFullGame(*program);
    std::uint64_t frames = 0;
    std::uint64_t allocations = 0;
    std::uint64_t sdlAllocationsMade = 0;
    for (auto _ : state) {
        if (program->scene() != Scene::Play) {
            // The bench rows overflowed: a new game with a full pile.
            state.PauseTiming();
            startFullGame(*program);
            state.ResumeTiming();
        }
        const AllocationCount count;
        const std::uint64_t sdlBefore = sdlAllocationsSoFar();
        if (!program->runFrame()) state.SkipWithError("the frame loop ended");
        sdlAllocationsMade += sdlAllocationsSoFar() - sdlBefore;
        allocations += count.made();
        ++frames;
    }
    const auto perFrame = [&](std::uint64_t total) {
        return benchmark::Counter(static_cast<double>(total) / static_cast<double>(frames == 0 ? 1 : frames));
    };
    // Heap allocations per frame: the game and our platform layer ...
    state.counters["allocs/frame"] = perFrame(allocations);
    // ... and SDL with its libraries, inside themselves.
    state.counters["sdl_allocs/frame"] = perFrame(sdlAllocationsMade);
}

}  // namespace

BENCHMARK(PlayFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Before SDL allocates anything.
    countSdlAllocations();
    // Off screen, the software renderer, no sound card; an explicit choice in
    // the environment wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    platform::setAssetRoot(TESSELLUX_SOURCE_DIR);
    NoKeys keys;
    platform::sdl::useKeySource(&keys);
    platform::sdl::fixRandomSeed(1);
    platform::sdl::setFramePacing(false);
    static Program game;
    if (!game.startUp()) return 1;
    program = &game;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
