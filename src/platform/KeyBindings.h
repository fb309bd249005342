#pragma once
// Which keyboard keys press which game key.

#include <array>
#include <cstdint>

#include "platform/ScanCodes.h"

namespace platform {

/// Whether `code` is a key the game keeps for itself (pause, quit, mute,
/// settings, watching, fullscreen), which no game key may be bound to.
constexpr bool isReservedKey(int code) {
    switch (code) {
    case key::kEscape: case key::kP: case key::kQ: case key::kM: case key::kS:
    case key::kW: case key::kF11: case key::kPause:
        return true;
    default:
        return false;
    }
}

/// Up to two keyboard keys (scan codes, 0 for none) for each game key, in
/// GameKey order. A game key is down while either of its keys is: two keys
/// act as one, so pressing the second while the first is held is no fresh
/// press.
struct KeyBindings {
    /// Keys per game key.
    static constexpr int kKeysPerAction = 2;
    /// keys[action][slot]; 0 is an empty slot.
    std::array<std::array<std::uint8_t, kKeysPerAction>, kGameKeyCount> keys{};

    /// Z, X, Left, Right and Down, no second keys.
    static constexpr KeyBindings defaults() {
        KeyBindings bindings;
        for (std::size_t action = 0; action < bindings.keys.size(); ++action) {
            bindings.keys[action][0] = static_cast<std::uint8_t>(key::kGameKeyCodes[action]);
        }
        return bindings;
    }
    constexpr bool operator==(const KeyBindings&) const = default;
};

/// The game keys held in `keys` under `bindings`.
constexpr GameKeys gameKeysOf(const KeyboardState& keys, const KeyBindings& bindings) {
    GameKeys held;
    for (std::size_t action = 0; action < bindings.keys.size(); ++action) {
        for (const std::uint8_t code : bindings.keys[action]) {
            if (code != 0 && keys[code] != 0) held.press(static_cast<GameKey>(action));
        }
    }
    return held;
}

}  // namespace platform
