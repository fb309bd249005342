// The fatal-error box of the kit, on SDL.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL_messagebox.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/Files.h"
#include "platform/Kit.h"
#include "platform/sdl/BrowserPage.h"

namespace platform {
namespace {

// Shows the box and waits for the player to close it; false when it could
// not be shown.
bool showBox(const std::string& text) {
#if defined(__EMSCRIPTEN__)
    return sdl::showErrorOnPage(text);
#elif defined(_WIN32)
    // The system's own message box (SDL draws a box of its own making).
    return MessageBoxW(nullptr, wideOf(text).c_str(), wideOf("エラー").c_str(),
                       MB_OK | MB_ICONERROR | MB_SETFOREGROUND) != 0;
#else
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "エラー", text.c_str(), nullptr) == 0;
#endif
}

}  // namespace

void showErrorAndExit(const std::string& text) {
    // Without a display the box cannot be shown; the text then goes to
    // standard error so that it is not lost.
    if (!showBox(text)) std::fprintf(stderr, "%s\n", text.c_str());
    std::exit(-1);
}

}  // namespace platform
