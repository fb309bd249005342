#pragma once
// What a scripted run (SdlControl.h) has asked of the SDL backend.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ScanCodes.h"
#include "platform/sdl/SdlControl.h"

namespace platform::sdl {

/// The backend's scripted-run settings. As constructed it asks for nothing:
/// keyboard, clock seed, paced frames, no capture.
struct ScriptedRun {
    /// Where the keys come from; null: the keyboard.
    KeyFeed* feed = nullptr;
    /// The keys of the current frame, when `feed` is set.
    KeyboardState keys{};
    /// True once the feed ran out; it then stays out.
    bool ended = false;
    /// The seed to start the generator with; none: the clock.
    std::optional<std::uint64_t> seed;
    /// False: frames are not paced.
    bool paced = true;
    /// Where the next flip saves its picture; empty: no capture asked for.
    std::string capturePath;
    /// Why the last capture failed; empty after a success.
    std::string captureError;

    /// Moves on to the feed's next frame; false (keys all up) once it has
    /// none left.
    bool nextFrame();
};

}  // namespace platform::sdl
