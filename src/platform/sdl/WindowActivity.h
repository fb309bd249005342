#pragma once
// Whether the game window is closed or inactive, followed from its events.

#include <SDL_events.h>

namespace platform::sdl {

/// The window's state as its events tell it. Inactive means minimised, or
/// without the focus after having had it: a window that never received the
/// focus (an X server without a window manager) is never inactive.
class WindowActivity {
public:
    /// Takes note of one event; events of no interest are ignored.
    void handle(const SDL_Event& event);
    /// True once the window has been closed; it stays true.
    bool closed() const { return closed_; }
    /// True while the game should pause (never once closed).
    bool paused() const { return !closed_ && (minimised_ || (hadFocus_ && !focused_)); }

private:
    bool closed_ = false;
    bool minimised_ = false;
    bool focused_ = false;
    bool hadFocus_ = false;
};

}  // namespace platform::sdl
