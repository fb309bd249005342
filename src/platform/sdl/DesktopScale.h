#pragma once
// How much larger than its pixels the desktop draws things. A Wayland
// compositor or macOS sizes a high-density window by itself; an X11 desktop
// only publishes its text resolution (the X resource Xft.dpi, 96 at 1x), so
// there the game opens its window larger by hand.

struct SDL_Window;

namespace platform::sdl {

/// The whole scale in X resources text `resources` (as the X server keeps
/// them: one "name:\tvalue" a line): Xft.dpi / 96 rounded down, so that the
/// picture's pixels stay crisp; 1 when absent, unreadable or below 96.
int scaleFromXResources(const char* resources);

/// The desktop's whole scale for a window `window` on an X11 display; 1 on
/// other displays, which scale by themselves.
int desktopScale(SDL_Window* window);

/// The largest scale of at most `wanted` at which a `width` x `height`
/// window fits in `usableWidth` x `usableHeight`; at least 1.
int fittingScale(int wanted, int width, int height, int usableWidth, int usableHeight);

}  // namespace platform::sdl
