/*
 * Lays fixed menu confirm keys over the player's bindings, keeping no state between calls.
 */
#include "platform/sdl/KeyboardKeys.h"

namespace platform::sdl {

GameKeys keyboardGameKeys(const KeyboardState& keys, const KeyBindings& bindings, bool menuScreen,
                          bool enterWithAlt) {
    GameKeys held = gameKeysOf(keys, bindings);
    const bool enter = keys[key::kReturn] != 0 || keys[key::kNumpadEnter] != 0;
    // Alt blocks only this extra press; keys bound to Return still count.
    if (menuScreen && enter && !enterWithAlt) held.press(GameKey::TurnLeft);
    return held;
}

}  // namespace platform::sdl
