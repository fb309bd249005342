// The shell's functions on the real SDL backend (offscreen video driver,
// silent audio): presses from the window's events, looking at events
// without moving a key script on, the inactive window left to the shell,
// the seed, frames not presented, fullscreen and the player folder.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "TempFolder.h"
#include "platform/ShellKit.h"
#include "platform/sdl/control/SdlControl.h"

// Fontconfig keeps the configuration it loaded for the whole process; the
// leak checker of a sanitized build is not to count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using platform::Button;
using platform::KeyPress;

constexpr std::uint64_t kSeed = 4242;

// Counts the frames it is asked for; every frame holds no key.
class CountedFrames : public platform::KeySource {
public:
    bool nextFrame(platform::KeyboardState& keys) override {
        keys.fill(0);
        ++asked;
        return true;
    }
    int asked = 0;
};

class SdlShellKit : public ::testing::Test {
protected:
    // One window for the whole run, as in the game.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::sdl::fixRandomSeed(kSeed);
        platform::sdl::setFramePacing(false);
        started = platform::initKit("Shell kit test");
    }
    void SetUp() override {
        ASSERT_TRUE(started);
        platform::pollEvents();
        platform::forgetKeyPresses();
    }

    static void push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1); }

    static void pushKey(SDL_Scancode scancode, Uint16 mod, Uint32 type = SDL_KEYDOWN) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        push(event);
    }

    static void pushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        push(event);
    }

    static std::vector<KeyPress> takeAll() {
        std::vector<KeyPress> taken;
        KeyPress press;
        while (platform::takeKeyPress(press)) taken.push_back(press);
        return taken;
    }

    static inline bool started = false;
};

TEST_F(SdlShellKit, KeyAndButtonEventsBecomePressesInTheirOrder) {
    pushKey(SDL_SCANCODE_ESCAPE, KMOD_NONE);
    pushKey(SDL_SCANCODE_ESCAPE, KMOD_NONE, SDL_KEYUP);
    pushKey(SDL_SCANCODE_RETURN, KMOD_LALT);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    push(button);
    button.type = SDL_CONTROLLERBUTTONUP;
    push(button);
    ASSERT_TRUE(platform::pollEvents());
    const std::vector<KeyPress> taken = takeAll();
    ASSERT_EQ(taken.size(), 3u) << "key and button releases are no presses";
    EXPECT_EQ(taken[0].key, platform::key::kEscape);
    EXPECT_FALSE(taken[0].alt);
    EXPECT_EQ(taken[1].key, platform::key::kReturn);
    EXPECT_TRUE(taken[1].alt);
    EXPECT_EQ(taken[2].key, 0);
    EXPECT_EQ(taken[2].button, Button::Start);

    // Waiting returns with what arrived; a frame's look collects too.
    pushKey(SDL_SCANCODE_P, KMOD_NONE);
    ASSERT_TRUE(platform::waitForEvent());
    pushKey(SDL_SCANCODE_Q, KMOD_NONE);
    ASSERT_TRUE(platform::processMessages());
    const std::vector<KeyPress> later = takeAll();
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0].key, platform::key::kP);
    EXPECT_EQ(later[1].key, platform::key::kQ);
}

TEST_F(SdlShellKit, LookingAtEventsMovesAKeyScriptNoFrameOn) {
    CountedFrames script;
    platform::sdl::useKeySource(&script);
    EXPECT_TRUE(platform::processMessages());
    for (int look = 0; look < 3; ++look) {
        EXPECT_TRUE(platform::pollEvents());
        EXPECT_TRUE(platform::waitForEvent()) << "a scripted run has no one to wait for";
    }
    EXPECT_TRUE(platform::processMessages());
    EXPECT_EQ(script.asked, 2);
    platform::sdl::useKeySource(nullptr);
}

TEST_F(SdlShellKit, AnInactiveWindowIsTheShellsToPauseWhenItAsks) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(platform::pollEvents());
    EXPECT_FALSE(platform::windowActive());
    platform::setWaitWhileInactive(false);
    EXPECT_TRUE(platform::processMessages()) << "returns without waiting for the focus";
    EXPECT_FALSE(platform::windowActive());
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(platform::pollEvents());
    EXPECT_TRUE(platform::windowActive());
    platform::setWaitWhileInactive(true);
}

TEST_F(SdlShellKit, TheSeedIsKnownAndTheShellsGeneratorLeavesTheKitsAlone) {
    EXPECT_EQ(platform::randomSeed(), kSeed);
    platform::Random shell(7);
    platform::Random sameAsShell(7);
    platform::useRandomGenerator(&shell);
    for (int draw = 0; draw < 3; ++draw) EXPECT_EQ(platform::randomInt(99), sameAsShell.uniform(99));
    platform::useRandomGenerator(nullptr);
    platform::Random own(kSeed);
    for (int draw = 0; draw < 3; ++draw) EXPECT_EQ(platform::randomInt(99), own.uniform(99));
}

// A fresh run after a game given up draws its seed from the clock, as a
// start does: a seed a tool fixed is the first run's alone.
TEST_F(SdlShellKit, ANewRunDrawsItsSeedFromTheClock) {
    platform::reseedRandom();
    const std::uint64_t seed = platform::randomSeed();
    EXPECT_NE(seed, kSeed);
    platform::Random fresh(seed);
    for (int draw = 0; draw < 3; ++draw) EXPECT_EQ(platform::randomInt(99), fresh.uniform(99));
    platform::reseedRandom();
    EXPECT_NE(platform::randomSeed(), seed);
}

TEST_F(SdlShellKit, FramesNotPresentedAreNotCaptured) {
    tessellux_test::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string picture = (folder.path() / "frame.png").string();
    platform::sdl::captureNextFlip(picture);
    platform::setPresenting(false);
    ASSERT_TRUE(platform::clearScreen());
    ASSERT_TRUE(platform::flipScreen());
    EXPECT_TRUE(platform::sdl::capturePending());
    platform::setPresenting(true);
    ASSERT_TRUE(platform::flipScreen());
    EXPECT_FALSE(platform::sdl::capturePending());
    EXPECT_TRUE(std::filesystem::exists(picture)) << platform::sdl::lastCaptureError();
}

TEST_F(SdlShellKit, FullscreenGoesOnAndOff) {
    platform::setFullscreen(true);
    EXPECT_TRUE(platform::fullscreen());
    platform::setFullscreen(false);
    EXPECT_FALSE(platform::fullscreen());
}

TEST_F(SdlShellKit, ThePlayerFolderIsMadeInTheDataFolder) {
    tessellux_test::TempFolder data;
    ASSERT_FALSE(data.path().empty());
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    const std::string folder = platform::playerFolder();
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(folder, data.path().string() + "/tessellux/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(platform::canQuit());
    platform::playerFolderChanged();  // nothing to do outside the browser
}

}  // namespace
