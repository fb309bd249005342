#pragma once
// The picture the desktop shows for the game's window.

#include <string>

#include <SDL_video.h>

namespace platform::sdl {

/// Gives `window` the picture in the file at `path` as its icon; false, and
/// the window keeps the desktop's default, when the file cannot be loaded.
bool setWindowIcon(SDL_Window* window, const std::string& path);

}  // namespace platform::sdl
