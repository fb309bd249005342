// The fatal-error box of the kit, on SDL.

#include <cstdio>
#include <cstdlib>

#include <SDL_messagebox.h>

#include "platform/Kit.h"

namespace platform {

void showErrorAndExit(const std::string& text) {
    // Without a display the box cannot be shown; the text then goes to
    // standard error so that it is not lost.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "エラー", text.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::exit(-1);
}

}  // namespace platform
