/*
 * Turns the X server's resource text into a whole window scale, and separately lowers a wanted
 * scale until the window fits; both results are at least 1.
 */
#include "platform/sdl/DesktopScale.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_syswm.h>
#if TESSELLUX_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace platform::sdl {
namespace {

constexpr double kBaseDpi = 96.0;
// No desktop draws more than this many pixels for one; larger is a typo.
constexpr int kLargestScale = 8;

}  // namespace

int scaleFromXResources(const char* resources) {
    if (resources == nullptr) return 1;
    static constexpr char kName[] = "Xft.dpi:";
    for (const char* line = resources; *line != '\0';) {
        // Matches only at a line's start; the first match decides, even if its value is unusable.
        if (std::strncmp(line, kName, sizeof kName - 1) == 0) {
            char* end = nullptr;
            const double dpi = std::strtod(line + sizeof kName - 1, &end);
            // No digits leave `end` where parsing began; the negated comparison also rejects NaN.
            if (end == line + sizeof kName - 1 || !(dpi >= kBaseDpi)) return 1;
            // The cast truncates: 144 / 96 = 1.5 gives 1, 192 gives 2.
            return std::min(static_cast<int>(dpi / kBaseDpi), kLargestScale);
        }
        const char* next = std::strchr(line, '\n');
        if (next == nullptr) break;
        line = next + 1;
    }
    return 1;
}

int desktopScale(SDL_Window* window) {
#if TESSELLUX_HAVE_X11
    SDL_SysWMinfo info;
    // SDL checks this version before filling `info`, so it must be set first.
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        // Xlib owns this string, which is null when no resources are set.
        return scaleFromXResources(XResourceManagerString(info.info.x11.display));
    }
#else
    (void)window;
#endif
    return 1;
}

int fittingScale(int wanted, int width, int height, int usableWidth, int usableHeight) {
    // Wanted 3 for 640 x 480 in 1920 x 1040: 1440 is too high, 960 fits, giving 2.
    int scale = std::max(wanted, 1);
    while (scale > 1 && (width * scale > usableWidth || height * scale > usableHeight)) --scale;
    return scale;
}

}  // namespace platform::sdl
