// The SDL backend's key table: SDL keys to the game's DirectInput codes.

#include <gtest/gtest.h>

#include <array>

#include "platform/ScanCodes.h"
#include "platform/sdl/ScanCodeMap.h"

namespace {

using platform::sdl::directInputCode;

// Compared with the named constants rather than numbers, so the table and the names the rest of
// the program uses cannot drift apart.
TEST(SdlScanCodeMap, GivesTheGameKeysTheirCodes) {
    EXPECT_EQ(directInputCode(SDL_SCANCODE_Z), platform::key::kZ);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_X), platform::key::kX);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_LEFT), platform::key::kLeft);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_RIGHT), platform::key::kRight);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_DOWN), platform::key::kDown);
}

TEST(SdlScanCodeMap, FollowsTheScanCodeNumberingAcrossTheKeyboard) {
    // Written as plain numbers, to check the table independently of the named constants. Extended
    // keys are their base code plus 128: the keypad's Enter is 28 + 128 = 156, and Up is 72 + 128
    // = 200. F11 does not follow F10 (68) but sits at 87.
    EXPECT_EQ(directInputCode(SDL_SCANCODE_ESCAPE), 1);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_0), 11);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_P), 25);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_L), 38);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_M), 50);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_SPACE), 57);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_F10), 68);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_F11), 87);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_KP_7), 71);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_KP_PERIOD), 83);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_KP_ENTER), 156);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_RCTRL), 157);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_KP_DIVIDE), 181);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_RALT), 184);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_HOME), 199);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_UP), 200);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_DELETE), 211);
    EXPECT_EQ(directInputCode(SDL_SCANCODE_UNKNOWN), 0);
}

TEST(SdlScanCodeMap, NoTwoKeysShareACode) {
    // Indexed by game code, holding the SDL key that claimed it, with 0 for unclaimed. SDL's own
    // key 0 is the unknown key, which has no code and is skipped, so the 0 is not ambiguous.
    std::array<int, 256> owners{};
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const int dik = directInputCode(static_cast<SDL_Scancode>(code));
        // Asserted, not just expected, because the code is used as an index below.
        ASSERT_GE(dik, 0);
        ASSERT_LT(dik, 256);
        if (dik == 0) continue;
        EXPECT_EQ(owners[dik], 0) << "code " << dik << " given to SDL keys " << owners[dik] << " and " << code;
        owners[dik] = code;
    }
}

TEST(SdlScanCodeMap, FillsTheStateOfDownKeysOnly) {
    std::array<Uint8, SDL_NUM_SCANCODES> sdlState{};
    sdlState[SDL_SCANCODE_Z] = 1;
    sdlState[SDL_SCANCODE_DOWN] = 1;
    platform::KeyboardState keys;
    // Stale values in every place: a released key that is not overwritten would add 7 to the sum
    // below.
    keys.fill(7);
    platform::sdl::fillKeyboardState(sdlState.data(), SDL_NUM_SCANCODES, keys);
    int down = 0;
    // Keys that are down hold 1 and the others 0, so the sum is the number of keys down.
    for (unsigned char key : keys) down += key;
    EXPECT_EQ(keys[platform::key::kZ], 1);
    EXPECT_EQ(keys[platform::key::kDown], 1);
    EXPECT_EQ(down, 2);
}

}  // namespace
