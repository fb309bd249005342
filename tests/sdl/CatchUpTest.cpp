// The real program on the SDL backend (software renderer, offscreen video
// driver, the dummy audio driver playing the music in real time): a game
// whose main thread stalls for half a second while the music plays on
// catches up with frames run unseen, and runs exactly the frames, with
// exactly the keys and states, of the same game run without pacing. Which
// frames are shown is the pacing's business; what happens in them is not.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "ProgramLayout.h"
#include "program/Program.h"
#include "field/FieldSounds.h"
#include "platform/AssetPath.h"
#include "platform/ScanCodes.h"
#include "platform/ShellKit.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/control/SdlControl.h"

namespace {

constexpr int kFrames = 300;
constexpr int kStallFrame = 150;

// Z on the title, then a piece moved and dropped now and then; the main
// thread stalls before frame `stallAt` (none when below 0).
class StallingKeys : public platform::KeySource {
public:
    explicit StallingKeys(int stallAt) : stallAt_(stallAt) {}

    bool nextFrame(platform::KeyboardState& keys) override {
        keys.fill(0);
        if (frame_ >= kFrames) return false;
        if (frame_ == stallAt_) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (frame_ == 1) keys[platform::key::kZ] = 1;
        if (frame_ > 10 && frame_ % 40 == 0) keys[platform::key::kLeft] = 1;
        if (frame_ > 10 && frame_ % 40 == 20) keys[platform::key::kDown] = 1;
        ++frame_;
        return true;
    }

private:
    int stallAt_;
    int frame_ = 0;
};

// What the rules hold after a frame, folded into one number.
std::uint64_t stateOf(const Program& program) {
    const rules::Game& game = program.game();
    std::uint64_t state = 1469598103934665603ull;
    const auto mix = [&state](std::int64_t value) { state = (state ^ static_cast<std::uint64_t>(value)) * 1099511628211ull; };
    mix(static_cast<int>(program.scene()));
    // The title keeps the last game's field, which is no part of the next.
    if (program.scene() == Scene::Title) return state;
    for (int i = 0; i < rules::Counters::kCount; ++i) mix(game.counters()[i]);
    mix(game.timeline().column);
    mix(game.timeline().frameCounter);
    mix(static_cast<std::int64_t>(game.pile().size()));
    return state;
}

struct PacedRun {
    std::vector<std::uint64_t> states;
    int unseen = 0;
};

PacedRun play(Program& program, int stallAt) {
    StallingKeys keys(stallAt);
    platform::sdl::useKeySource(&keys);
    PacedRun run;
    while (true) {
        if (!platform::sdl::backend().window.showsFrame()) ++run.unseen;
        if (!program.runFrame()) break;
        run.states.push_back(stateOf(program));
    }
    platform::sdl::useKeySource(nullptr);
    return run;
}

}  // namespace

// Fontconfig keeps the configuration it loaded for the whole process; the
// leak checker of a sanitized build is not to count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

TEST(SdlCatchUp, AStalledGameRunsTheSameFramesAsAnUnpacedOne) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::setAssetRoot(TESSELLUX_SOURCE_DIR);
    // The frames follow the music, as in the game.
    platform::followMusic(FieldSounds::kMusicFile);
    platform::sdl::fixRandomSeed(7);
    static Program program;
    StallingKeys none(-1);
    platform::sdl::useKeySource(&none);
    ASSERT_TRUE(program.startUp());

    // Each run starts from the title with the generator seeded alike.
    platform::sdl::setFramePacing(false);
    platform::sdl::backend().reseed(7);
    const PacedRun unpaced = play(program, -1);
    tessellux_test::ProgramLayout::scene(program) = Scene::Title;
    platform::sdl::setFramePacing(true);
    platform::sdl::backend().reseed(7);
    const PacedRun stalled = play(program, kStallFrame);

    ASSERT_EQ(unpaced.states.size(), static_cast<std::size_t>(kFrames));
    EXPECT_EQ(stalled.states, unpaced.states);
    EXPECT_EQ(unpaced.unseen, 0) << "frames not paced are all shown";
    // Half a second behind the music: some thirty frames caught up unseen.
    EXPECT_GT(stalled.unseen, 0);
    std::printf("a stall of half a second: %d frames caught up unseen\n", stalled.unseen);
}
