// The names the settings screen shows for keys: every key the SDL backend
// reports has one of its own, in plain ASCII.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/KeyNames.h"
#include "platform/ScanCodes.h"
#include "platform/sdl/ScanCodeMap.h"

namespace {

using platform::keyName;

// Besides ordinary keys, the table covers the edges: 0 and codes outside 0 to 255 give an empty
// string, and a code without a name gives "Key " and its decimal number, as 0x05 + 0x80 = 0x85
// gives "Key 133".
TEST(KeyNames, NameTheKeysAsTheKeyboardShowsThem) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {platform::key::kZ, "Z"},
        {platform::key::kX, "X"},
        {platform::key::kLeft, "Left Arrow"},
        {platform::key::kDown, "Down Arrow"},
        {platform::key::kReturn, "Return"},
        {platform::key::kNumpadEnter, "Keypad Enter"},
        {platform::key::kEscape, "Esc"},
        {platform::key::kF11, "F11"},
        {0x02, "1"},
        {0x0B, "0"},
        {0x39, "Space"},
        {0x2A, "Left Shift"},
        {0x9D, "Right Ctrl"},
        {0x47, "Keypad 7"},
        {0x2B, "\\"},
        {0, ""},
        {-1, ""},
        {256, ""},
        {0x54, "Key 84"},
        {0xFF, "Key 255"},
        {0x05 + 0x80, "Key 133"},
    };
    for (const Case& c : cases) EXPECT_STREQ(keyName(c.code), c.name) << "code " << c.code;
}

TEST(KeyNames, EveryKeyTheBackendReportsHasANameOfItsOwn) {
    std::set<std::string> names;
    for (int sdlCode = 0; sdlCode < SDL_NUM_SCANCODES; ++sdlCode) {
        const int code = platform::sdl::directInputCode(static_cast<SDL_Scancode>(sdlCode));
        // A result of 0 means the backend has no code for this SDL key, so there is no name to
        // check.
        if (code == 0) continue;
        const std::string name = keyName(code);
        // rfind with position 0 matches only at the start of the name. The trailing space matters:
        // "Keypad 7" passes, while the numbered fallback "Key 84" is caught.
        EXPECT_NE(name.rfind("Key ", 0), 0u) << "code " << code << " has no name of its own";
        // insert reports false for a name already in the set, which would leave two keys
        // indistinguishable to the player.
        EXPECT_TRUE(names.insert(name).second) << name << " names two keys";
    }
}

TEST(KeyNames, AreNonEmptyPlainAsciiForEveryCode) {
    // Starts at 1 because code 0 has the empty name.
    for (int code = 1; code < 256; ++code) {
        const std::string name = keyName(code);
        EXPECT_FALSE(name.empty()) << "code " << code;
        for (const char c : name) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "code " << code << " has a character the font may lack";
        }
    }
}

}  // namespace
