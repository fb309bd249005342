/*
 * Carries out a run's settings at the hooks the backend calls: before the window opens, once
 * started, for each frame's keys, and around each present. The settings are plain fields that
 * other code fills in beforehand.
 */
#include "platform/sdl/control/ScriptedRun.h"

#include <thread>

#include <SDL_hints.h>

#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/control/ScreenCapture.h"
#include "platform/sdl/control/StartupReport.h"

namespace platform::sdl {

void ScriptedRun::beforeWindowOpens() {
    // An unpaced run must not wait for the display either.
    if (!paced) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
}

void ScriptedRun::started() {
    if (seed) backend().reseed(*seed);
    // The window just opened told the pacer of its own display.
    if (blankPeriod.count() > 0) {
        backend().window.setDisplayRefresh(std::chrono::duration_cast<FramePacer::Clock::duration>(blankPeriod));
    }
}

GameKeys ScriptedRun::keys() const { return gameKeysOf(frameKeys, backend().bindings); }

bool ScriptedRun::nextFrame() {
    // Once ended is set the source is not asked again, and the cleared keys leave nothing held
    // down.
    if (!ended && source != nullptr && source->nextFrame(frameKeys)) return true;
    ended = true;
    frameKeys.fill(0);
    return false;
}

void ScriptedRun::beforePresent(SDL_Renderer* renderer) {
    if (capturePath.empty()) return;
    saveRendererPng(renderer, SdlWindow::kWidth, SdlWindow::kHeight, capturePath, captureError);
    // Cleared even after a failure, so each request is tried once.
    capturePath.clear();
}

void ScriptedRun::afterPresent() {
    using Clock = std::chrono::steady_clock;
    if (blankPeriod.count() > 0) {
        // The next tick of the grid after now.
        const Clock::duration since = Clock::now() - blankOrigin;
        // Rounds down, then adds one: with a 10 ms period and 25 ms elapsed, 2 + 1 gives the tick
        // at 30 ms. Exactly on a tick, it waits for the following one.
        const auto ticks = since / blankPeriod + 1;
        std::this_thread::sleep_until(blankOrigin + std::chrono::duration_cast<Clock::duration>(ticks * blankPeriod));
    }
    presents += 1;
    lastPresent = Clock::now();
    if (reportFirstFrame) noteFramePresented();
}

ScriptedRun& scriptedRun() {
    static ScriptedRun run;
    backend().hooks = &run;
    return run;
}

}  // namespace platform::sdl
