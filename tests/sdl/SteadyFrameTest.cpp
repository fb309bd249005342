// The real program on the SDL backend (software renderer, offscreen video
// driver, silent audio driver, the real Data/): once a game has been played,
// the play frames of a second one run without a single heap allocation by
// the game or our platform layer. What SDL and its libraries allocate inside themselves is
// counted apart (SDL_malloc) and reported, not judged.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>

#include "AllocationCount.h"
#include "SdlAllocationCount.h"
#include "program/Program.h"
#include "field/FieldSounds.h"
#include "platform/AssetPath.h"
#include "platform/ScanCodes.h"
#include "platform/ShellKit.h"
#include "platform/sdl/control/SdlControl.h"

namespace {

// Before main, so before SDL allocates anything.
const bool kCounting = countSdlAllocations();

// Games in a row, as the measurement scripts play them: a fresh Z on the
// title, 3,000 frames without a key (the bench rows overflow on the way),
// Z back to the title. Then the window counts as closed.
class IdleGames : public platform::KeySource {
public:
    explicit IdleGames(int games) : frames_(games * kGameFrames) {}
    static constexpr int kGameFrames = 3003;

    bool nextFrame(platform::KeyboardState& keys) override {
        keys.fill(0);
        if (frame_ >= frames_) return false;
        const int inGame = frame_++ % kGameFrames;
        if (inGame == 1 || inGame == kGameFrames - 1) keys[platform::key::kZ] = 1;
        return true;
    }

private:
    int frames_;
    int frame_ = 0;
};

}  // namespace

// Fontconfig keeps the configuration it loaded for the whole process; the
// leak checker of a sanitized build is not to count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

TEST(SdlSteadyFrame, TheFramesOfASecondGameMakeNoHeapAllocation) {
    ASSERT_TRUE(kCounting);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::setAssetRoot(TESSELLUX_SOURCE_DIR);
    // The frames follow the music, as in the game.
    platform::followMusic(FieldSounds::kMusicFile);
    IdleGames keys(2);
    platform::sdl::useKeySource(&keys);
    platform::sdl::fixRandomSeed(1);
    platform::sdl::setFramePacing(false);

    static Program program;
    ASSERT_TRUE(program.startUp());
    for (int frame = 0; frame < IdleGames::kGameFrames; ++frame) ASSERT_TRUE(program.runFrame());

    // The frames of the second game that begin and end in play: starting a
    // game sets the field up anew, which may allocate; its frames may not.
    int playFrames = 0;
    std::size_t made = 0;
    std::uint64_t sdlMade = 0;
    for (bool running = true; running;) {
        const bool playing = program.scene() == Scene::Play;
        const std::uint64_t sdlBefore = sdlAllocationsSoFar();
        const AllocationCount count;
        running = program.runFrame();
        if (!playing || program.scene() != Scene::Play) continue;
        ++playFrames;
        made += count.made();
        sdlMade += sdlAllocationsSoFar() - sdlBefore;
    }
    EXPECT_EQ(made, 0u) << "heap allocations in the play frames of the second game, game and platform layer";
    EXPECT_GT(playFrames, 1000);
    std::cout << "second game: " << playFrames << " play frames; SDL allocated " << sdlMade
              << " times inside itself\n";
    RecordProperty("sdl_allocations", static_cast<int>(sdlMade));
}
