/*
 * Carries calls between the game and the web page through the page's `Module` object, and asks the
 * browser itself for a few facts. Hooks the page may lack are looked for before they are called.
 * Builds outside the browser get stubs that do nothing or answer no, zero or none, so callers need
 * no platform checks. Sound timing takes two steps: `watchSoundBuffers` has each buffer's playback
 * time noted, and `secondsUntilBufferHeard` works from the last one noted.
 */
#include "platform/sdl/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#endif

namespace platform::sdl {

#ifdef __EMSCRIPTEN__

void announceFirstFrame() {
    EM_ASM({
        if (typeof Module['onFirstFrame'] === 'function') Module['onFirstFrame']();
    });
}

void announceGameRunning(bool running) {
    EM_ASM(
        {
            const hook = Module[$0 ? 'onGameStarted' : 'onGameEnded'];
            if (typeof hook === 'function') hook();
        },
        running ? 1 : 0);
}

bool showErrorOnPage(const std::string& text) {
    // The loop is cancelled before the hook is looked for, so it has stopped even when the result
    // is false.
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

// A node is marked once wrapped, so a second call does not put a wrapper round the wrapper; a new
// node has no mark and is wrapped afresh.
void watchSoundBuffers() {
    // SDL mixes in the script processor's audioprocess handler: a wrapper
    // round it keeps the event's playback time (in the audio context's time)
    // for the mixer to read.
    EM_ASM({
        const sdl = Module['SDL2'];
        const node = sdl && sdl['audio'] && sdl['audio']['scriptProcessorNode'];
        if (!node || node['tesselluxWatched']) return;
        const handler = node['onaudioprocess'];
        node['onaudioprocess'] = function(event) {
            // Noted before SDL's handler runs, because the mixing happens inside that call and
            // needs this buffer's time, not the last one's.
            Module['tesselluxPlayback'] = event['playbackTime'];
            handler(event);
        };
        node['tesselluxWatched'] = true;
    });
}

// With playback at 10.25 s and a stamp of 10.00 s taken 40 ms ago, the result is 0.25 - 0.04 =
// 0.21 s. It turns negative once the playback time has passed.
std::optional<double> secondsUntilBufferHeard() {
    // The output's timestamp pairs the audio context's time being heard
    // with the page's clock; NaN when there is none yet.
    const double seconds = EM_ASM_DOUBLE({
        const context = Module['SDL2'] && Module['SDL2']['audioContext'];
        const playback = Module['tesselluxPlayback'];
        if (!context || typeof playback !== 'number' || typeof context['getOutputTimestamp'] !== 'function') return NaN;
        const stamp = context['getOutputTimestamp']();
        if (!(stamp['performanceTime'] > 0)) return NaN;
        return playback - stamp['contextTime'] - (performance.now() - stamp['performanceTime']) / 1000;
    });
    // The script can only return a number, so NaN stands for no answer.
    if (std::isnan(seconds)) return std::nullopt;
    return seconds;
}

float pageCssPixelsPerPixel(int outputWidth) {
    if (outputWidth <= 0) return 0;
    double cssWidth = 0;
    double cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return 0;
    // A canvas 1280 pixels wide shown across 640 CSS pixels gives 0.5.
    return static_cast<float>(cssWidth / outputWidth);
}

// Ask once per lift and keep the answer, since asking also removes the finger.
bool pageCancelledTouch(std::int64_t finger) {
    // SDL numbers a browser's touches by their identifier.
    return EM_ASM_INT(
               {
                   const cancelled = Module['cancelledTouches'];
                   return cancelled && cancelled['delete']($0) ? 1 : 0;
               },
               static_cast<int>(finger)) != 0;
}

bool pageHasTouchScreen() { return EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0; }

bool fileComing(const std::string& path) {
    return EM_ASM_INT(
               {
                   if (typeof Module['laterFile'] !== 'function') return 0;
                   return Module['laterFile'](UTF8ToString($0)) ? 1 : 0;
               },
               path.c_str()) != 0;
}

void showMusicWait(bool waiting) {
    EM_ASM(
        {
            if (typeof Module['onMusicWait'] === 'function') Module['onMusicWait']($0 !== 0);
        },
        waiting ? 1 : 0);
}

bool pageFullscreen() {
    // The prefixed name serves browsers that lack the standard one.
    return EM_ASM_INT({ return (document.fullscreenElement || document.webkitFullscreenElement) ? 1 : 0; }) != 0;
}

#else

void announceFirstFrame() {}

void announceGameRunning(bool) {}

bool showErrorOnPage(const std::string&) { return false; }

void savePlayerFolder() {}

void watchSoundBuffers() {}

std::optional<double> secondsUntilBufferHeard() { return std::nullopt; }

float pageCssPixelsPerPixel(int) { return 0; }

bool pageCancelledTouch(std::int64_t) { return false; }

bool pageHasTouchScreen() { return false; }

bool fileComing(const std::string&) { return false; }

void showMusicWait(bool) {}

bool pageFullscreen() { return false; }

#endif

}  // namespace platform::sdl
