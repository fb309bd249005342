#pragma once
// Translation of SDL's keyboard state and key events into the DirectInput
// scan codes the game's key counters and the shell's menus know keys by.

#include <SDL_events.h>
#include <SDL_scancode.h>
#include <SDL_stdinc.h>

#include "platform/ScanCodes.h"
#include "platform/ShellKit.h"

namespace platform::sdl {

/// The DirectInput scan code (1..255) of an SDL key; 0 for keys the game's
/// numbering has no code for.
int directInputCode(SDL_Scancode code);

/// Fills `keys` from SDL's state array (`count` entries indexed by
/// SDL_Scancode, nonzero = down): 1 for each down key, 0 for the rest.
void fillKeyboardState(const Uint8* sdlState, int count, KeyboardState& keys);

/// The press a key-down event stands for, with its repeat and Alt flags;
/// false (and `press` untouched) for a key without a code.
bool keyPressOf(const SDL_KeyboardEvent& event, KeyPress& press);

}  // namespace platform::sdl
