#include "platform/sdl/DisplayConnection.h"

#include <atomic>
#include <cstdio>

#include <SDL.h>
#include <SDL_syswm.h>
#if TESSELLUX_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace platform::sdl {
namespace {

std::atomic<bool> lost{false};

#if TESSELLUX_HAVE_X11
// Xlib calls this once the connection is unusable and ends the process with
// exit code 1 when it returns.
int onConnectionLost(Display* /*display*/) {
    lost = true;
    std::fputs("tessellux: the connection to the display was lost\n", stderr);
    return 0;
}
#endif

}  // namespace

void watchDisplayConnection(SDL_Window* window) {
#if TESSELLUX_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XSetIOErrorHandler(onConnectionLost);
    }
#else
    (void)window;
#endif
}

bool displayConnectionLost() { return lost; }

}  // namespace platform::sdl
