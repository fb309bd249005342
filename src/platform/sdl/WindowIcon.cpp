#include "platform/sdl/WindowIcon.h"

#include <SDL_image.h>

#include "platform/RegularFile.h"

namespace platform::sdl {

bool setWindowIcon(SDL_Window* window, const std::string& path) {
    // Only a regular file is opened: a named pipe would block start-up.
    if (window == nullptr || !isRegularFile(path)) return false;
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (icon == nullptr) return false;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return true;
}

}  // namespace platform::sdl
