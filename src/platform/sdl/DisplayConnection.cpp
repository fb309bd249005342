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

// The handler in place before ours: SDL's, which ends the process for any
// X error that SDL's own calls did not expect (it catches those it does).
XErrorHandler previousErrorHandler = nullptr;

// An X error that reaches us ends the game on the way through the handlers
// before ours; the window must then be left alone as with a lost connection,
// since closing it would make more requests from inside Xlib's error path.
int onProtocolError(Display* display, XErrorEvent* error) {
    lost = true;
    return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}
#endif

}  // namespace

void watchDisplayConnection(SDL_Window* window) {
#if TESSELLUX_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XSetIOErrorHandler(onConnectionLost);
        previousErrorHandler = XSetErrorHandler(onProtocolError);
    }
#else
    (void)window;
#endif
}

bool displayConnectionLost() { return lost; }

}  // namespace platform::sdl
