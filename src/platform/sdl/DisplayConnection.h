#pragma once
// Watches the connection to the display server. When an X server goes away
// under a running game (it crashed, or the session ended), Xlib ends the
// process from inside whatever call noticed it; closing the window on the
// way out would then wait forever for a reply that never comes, leaving the
// game spinning with no window. The backend asks displayConnectionLost()
// before it tears the window down.

struct SDL_Window;

namespace platform::sdl {

/// Starts watching the connection `window` was opened on (X11 only; other
/// video drivers report their own errors).
void watchDisplayConnection(SDL_Window* window);

/// True once the connection to the display has broken, or an X error is
/// ending the process.
bool displayConnectionLost();

}  // namespace platform::sdl
