#include "platform/sdl/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::sdl {

#ifdef __EMSCRIPTEN__

void announceFirstFrame() {
    EM_ASM({
        if (typeof Module['onFirstFrame'] === 'function') Module['onFirstFrame']();
    });
}

bool showErrorOnPage(const std::string& text) {
    emscripten_cancel_main_loop();
    return EM_ASM_INT(
               {
                   if (typeof Module['onGameError'] !== 'function') return 0;
                   Module['onGameError'](UTF8ToString($0));
                   return 1;
               },
               text.c_str()) != 0;
}

void savePlayerFolder() {
    EM_ASM({
        if (typeof Module['savePlayerFolder'] === 'function') Module['savePlayerFolder']();
    });
}

bool pageFullscreen() {
    return EM_ASM_INT({ return (document.fullscreenElement || document.webkitFullscreenElement) ? 1 : 0; }) != 0;
}

#else

void announceFirstFrame() {}

bool showErrorOnPage(const std::string&) { return false; }

void savePlayerFolder() {}

bool pageFullscreen() { return false; }

#endif

}  // namespace platform::sdl
