// The SDL backend's keyboard: the game keys a frame's held keys press, and
// the presses its key events stand for.

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/sdl/KeyboardKeys.h"
#include "platform/sdl/ScanCodeMap.h"

namespace {

using platform::GameKey;
using platform::GameKeys;
namespace key = platform::key;

// Checks two translations: a table of held keys into the set of game keys they press, and a single
// SDL key-down event into a key press. The first two tests build a keyboard with keyboardWith, run
// it through keyboardGameKeys under some bindings, and compare the result with a set built by
// keysOf. The last test fills in SDL events by hand and reads back what keyPressOf wrote. No SDL
// window or event queue is involved, so the cases depend only on their own rows.
GameKeys keysOf(std::initializer_list<GameKey> held) {
    GameKeys keys;
    for (GameKey k : held) keys.press(k);
    return keys;
}

// The braces zero the whole table, so a key not listed reads as up. Each code is used directly as
// an index and must lie within the table; listing one twice changes nothing.
platform::KeyboardState keyboardWith(std::initializer_list<int> codes) {
    platform::KeyboardState keys{};
    for (int code : codes) keys[static_cast<std::size_t>(code)] = 1;
    return keys;
}

TEST(SdlKeyboardKeys, ReturnConfirmsOnMenuScreensOnly) {
    struct Case {
        const char* what;
        // The list's backing array lives as long as the cases array it initializes; a Case copied
        // out of the test would be left pointing at a dead array.
        std::initializer_list<int> held;
        bool menu;
        // Passed apart from the held keys: the Alt row holds Return alone, and this flag by itself
        // turns TurnLeft into no key.
        bool pressedWithAlt;
        GameKeys expected;
    };
    const GameKeys turnLeft = keysOf({GameKey::TurnLeft});
    const Case cases[] = {
        {"Return on the title", {key::kReturn}, true, false, turnLeft},
        {"the keypad's Enter on the title", {key::kNumpadEnter}, true, false, turnLeft},
        {"Return in play", {key::kReturn}, false, false, {}},
        {"Alt+Return switches fullscreen instead, Alt held or not", {key::kReturn}, true, true, {}},
        {"Return with Z is one press", {key::kReturn, key::kZ}, true, false, turnLeft},
        {"Return beside another key", {key::kReturn, key::kDown}, true, false,
         keysOf({GameKey::TurnLeft, GameKey::Drop})},
        {"the game keys in play", {key::kZ, key::kX, key::kLeft, key::kRight, key::kDown}, false, false,
         keysOf({GameKey::TurnLeft, GameKey::TurnRight, GameKey::Left, GameKey::Right, GameKey::Drop})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::sdl::keyboardGameKeys(keyboardWith(c.held), platform::KeyBindings::defaults(), c.menu,
                                                  c.pressedWithAlt),
                  c.expected)
            << c.what;
    }
}

TEST(SdlKeyboardKeys, HeldKeysGoThroughTheBindings) {
    platform::KeyBindings bindings{};
    // Either of the two codes is enough to press Left.
    bindings.keys[static_cast<std::size_t>(GameKey::Left)] = {0x1E, key::kLeft};  // A and the arrow
    const auto keysFor = [&](std::initializer_list<int> held) {
        return platform::sdl::keyboardGameKeys(keyboardWith(held), bindings, false, false);
    };
    EXPECT_EQ(keysFor({0x1E}), keysOf({GameKey::Left}));
    EXPECT_EQ(keysFor({key::kLeft}), keysOf({GameKey::Left}));
    // The default bindings give Z to TurnLeft, so an empty result shows that the bindings passed
    // in decide.
    EXPECT_EQ(keysFor({key::kZ}), GameKeys{}) << "Z is bound to nothing";
}

TEST(SdlKeyboardKeys, AKeyDownIsAPressWithItsRepeatAndAlt) {
    struct Case {
        SDL_Scancode scancode;
        Uint8 repeat;
        Uint16 mod;
        bool taken;
        int code;
        bool repeated;
        bool alt;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0, KMOD_NONE, true, key::kEscape, false, false},
        {SDL_SCANCODE_DOWN, 1, KMOD_NONE, true, key::kDown, true, false},
        {SDL_SCANCODE_RETURN, 0, KMOD_LALT, true, key::kReturn, false, true},
        {SDL_SCANCODE_KP_ENTER, 0, KMOD_RALT | KMOD_SHIFT, true, key::kNumpadEnter, false, true},
        {SDL_SCANCODE_P, 0, KMOD_CTRL, true, key::kP, false, false},
        {SDL_SCANCODE_UNKNOWN, 0, KMOD_NONE, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scancode));
        SDL_KeyboardEvent event{};
        event.type = SDL_KEYDOWN;
        event.repeat = c.repeat;
        event.keysym.scancode = c.scancode;
        event.keysym.mod = c.mod;
        platform::KeyPress press;
        press.button = platform::Button::Start;  // to see that a refused event leaves it
        ASSERT_EQ(platform::sdl::keyPressOf(event, press), c.taken);
        if (!c.taken) {
            EXPECT_EQ(press.button, platform::Button::Start);
            continue;
        }
        EXPECT_EQ(press.key, c.code);
        // The press went in with Start, so a taken event must also clear the button and not just
        // fill in the key.
        EXPECT_EQ(press.button, platform::Button::None);
        EXPECT_EQ(press.repeat, c.repeated);
        EXPECT_EQ(press.alt, c.alt);
    }
}

}  // namespace
