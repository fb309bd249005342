#pragma once
// The game keys the keyboard presses in one frame.

#include "platform/KeyBindings.h"
#include "platform/ScanCodes.h"

namespace platform::sdl {

/// The game keys held in `keys` under `bindings`; and on a menu screen
/// (`menuScreen`: the title and the end screens, where TurnLeft only
/// confirms) Return or the keypad's Enter presses TurnLeft as well, unless
/// it was pressed with Alt (`enterWithAlt`: Alt+Enter switches fullscreen,
/// and stays a switch when Alt is let go first).
GameKeys keyboardGameKeys(const KeyboardState& keys, const KeyBindings& bindings, bool menuScreen,
                          bool enterWithAlt);

}  // namespace platform::sdl
