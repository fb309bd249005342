// The scripted-run controls of the SDL backend.

#include "platform/sdl/SdlControl.h"

#include "platform/sdl/SdlBackend.h"

namespace platform::sdl {

void useKeyFeed(KeyFeed* feed) {
    ScriptedRun& run = backend().scripted;
    run.feed = feed;
    // `nextFrame` never asks a feed while `ended` is set, so a new feed needs it cleared.
    run.ended = false;
    run.keys.fill(0);
}

void fixRandomSeed(std::uint64_t seed) { backend().scripted.seed = seed; }

void setFramePacing(bool paced) {
    SdlBackend& kit = backend();
    kit.scripted.paced = paced;
    // The window is told at once as well.
    kit.window.setPaced(paced);
}

void captureNextFlip(const std::string& path) { backend().scripted.capturePath = path; }

// An empty path means no request, so capturing to an empty path withdraws a pending one.
bool capturePending() { return !backend().scripted.capturePath.empty(); }

const std::string& lastCaptureError() { return backend().scripted.captureError; }

}  // namespace platform::sdl
