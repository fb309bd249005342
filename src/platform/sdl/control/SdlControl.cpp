// The run controls of the SDL backend.

#include "platform/sdl/control/SdlControl.h"

#include <SDL_stdinc.h>

#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/control/ScriptedRun.h"

namespace platform::sdl {

// Sets up and queries a scripted run, mostly through the fields of the shared ScriptedRun, which
// its hooks read later. Choosing a source also clears the end mark and the held keys, so a new
// source starts fresh after an exhausted one. The source is kept as a plain pointer, so it must
// outlive its use.
void useKeySource(KeySource* source) {
    ScriptedRun& run = scriptedRun();
    run.source = source;
    run.ended = false;
    run.frameKeys.fill(0);
}

void fixRandomSeed(std::uint64_t seed) { scriptedRun().seed = seed; }

// Stored for the vertical sync hint, which is set before the window opens, and passed to the
// window for its own pacing.
void setFramePacing(bool paced) {
    scriptedRun().paced = paced;
    backend().window.setPaced(paced);
}

// The final 0 keeps a driver already chosen in the environment.
void useSilentAudioUnlessTold() { SDL_setenv("SDL_AUDIODRIVER", "dummy", 0); }

void captureNextFlip(const std::string& path) { scriptedRun().capturePath = path; }

// Turns false after the attempt, whether or not it succeeded; lastCaptureError tells which.
bool capturePending() { return !scriptedRun().capturePath.empty(); }

const std::string& lastCaptureError() { return scriptedRun().captureError; }

void reportFirstFrame() { scriptedRun().reportFirstFrame = true; }

std::uint64_t presentsMade() { return scriptedRun().presents; }

std::chrono::steady_clock::time_point lastPresentTime() { return scriptedRun().lastPresent; }
std::chrono::steady_clock::time_point lastDrawnTime() { return backend().window.lastDrawn(); }
std::chrono::steady_clock::time_point lastWokenTime() { return backend().window.lastWoken(); }

std::optional<std::chrono::steady_clock::time_point> musicStartHeardAt() {
    const auto now = std::chrono::steady_clock::now();
    const std::optional<double> seconds = backend().musicTiming.heardSeconds();
    if (!seconds) return std::nullopt;
    // Counts back from now: 2.5 seconds heard at time 10 puts the start at 7.5.
    return now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(*seconds));
}

void imitateVerticalBlank(std::chrono::nanoseconds refresh) {
    ScriptedRun& run = scriptedRun();
    run.blankPeriod = refresh;
    // The grid of ticks starts at this call, and afterPresent measures from it.
    run.blankOrigin = std::chrono::steady_clock::now();
    backend().window.setDisplayRefresh(std::chrono::duration_cast<FramePacer::Clock::duration>(refresh));
}

}  // namespace platform::sdl
