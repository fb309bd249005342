#pragma once
// Keyboard scan codes in the DirectInput numbering, as the backends and the
// replay tool's key scripts know the keys. The game itself sees only its five
// keys (Kit.h): this header belongs to the backends and the tools that feed
// them.

#include <array>

#include "platform/Kit.h"

namespace platform {

/// One byte per keyboard scan code (DirectInput numbering), nonzero = down.
using KeyboardState = std::array<unsigned char, 256>;

namespace key {

/// Scan code of Z, the TurnLeft key.
inline constexpr int kZ = 44;
/// Scan code of X, the TurnRight key.
inline constexpr int kX = 45;
/// Scan code of the Left arrow.
inline constexpr int kLeft = 203;
/// Scan code of the Right arrow.
inline constexpr int kRight = 205;
/// Scan code of the Down arrow, the Drop key.
inline constexpr int kDown = 208;

/// Keys the shell around the game uses (pause, menus, settings).
inline constexpr int kEscape = 1;
inline constexpr int kBackspace = 14;
inline constexpr int kQ = 16;
inline constexpr int kW = 17;
inline constexpr int kP = 25;
inline constexpr int kReturn = 28;
inline constexpr int kS = 31;
inline constexpr int kM = 50;
inline constexpr int kF11 = 87;
inline constexpr int kNumpadEnter = 156;
inline constexpr int kPause = 197;
inline constexpr int kUp = 200;
inline constexpr int kDelete = 211;

/// The scan code of each game key, in GameKey order.
inline constexpr std::array<int, kGameKeyCount> kGameKeyCodes = {kZ, kX, kLeft, kRight, kDown};

}  // namespace key

/// The game keys held down in `keys`; every other key is ignored.
constexpr GameKeys gameKeysOf(const KeyboardState& keys) {
    GameKeys held;
    for (int index = 0; index < kGameKeyCount; ++index) {
        if (keys[static_cast<std::size_t>(key::kGameKeyCodes[static_cast<std::size_t>(index)])] != 0) {
            held.press(static_cast<GameKey>(index));
        }
    }
    return held;
}

/// A keyboard with exactly the game keys of `held` down, each under its
/// scan code; for tools that write or feed key scripts.
constexpr KeyboardState keyboardStateOf(GameKeys held) {
    KeyboardState keys{};
    for (int index = 0; index < kGameKeyCount; ++index) {
        if (held.held(static_cast<GameKey>(index))) {
            keys[static_cast<std::size_t>(key::kGameKeyCodes[static_cast<std::size_t>(index)])] = 1;
        }
    }
    return keys;
}

}  // namespace platform
