#pragma once
// Control of the SDL backend for scripted runs of the real game: keys from a
// script instead of the keyboard, a fixed seed, frames as fast as they can be
// drawn, and the presented picture saved to a PNG file. The showcase tool
// uses it; the game itself never calls any of it, and until something here is
// called the backend behaves exactly as Kit.h says.
//
// Settings that shape start-up (keys, seed, pacing) must be made before
// `initKit`; captures may be asked for at any time.

#include <cstdint>
#include <string>

#include "platform/ScanCodes.h"

namespace platform::sdl {

/// Supplies the keys of each frame of a scripted run.
class KeyFeed {
public:
    virtual ~KeyFeed() = default;
    /// Fills `keys` with the keys held during the next frame; false when
    /// there are no more frames.
    virtual bool nextFrame(KeyboardState& keys) = 0;
};

/// Takes every frame's keys from `feed` (kept by the caller, alive until the
/// last frame) instead of the keyboard: each `processMessages` asks it for the
/// next frame and reports the window closed once it has none left (or once
/// the window really is closed). The game never pauses in such a run. Null
/// gives the keyboard back.
void useKeyFeed(KeyFeed* feed);

/// Seeds `randomInt`'s generator with `seed` at `initKit` instead of the
/// clock, so a run draws the same numbers as the replay tool given that seed.
void fixRandomSeed(std::uint64_t seed);

/// With `paced` false, `flipScreen` neither waits for the display's vertical
/// blank nor sleeps to keep 60 frames a second: frames run as fast as they
/// can be drawn. Default true.
void setFramePacing(bool paced);

/// Asks the next `flipScreen` to save the picture it presents (640 x 480,
/// RGB) to `path` as a PNG file, just before presenting it. A later request
/// replaces one not yet carried out.
void captureNextFlip(const std::string& path);
/// True from `captureNextFlip` until a flip has carried it out.
bool capturePending();
/// Why the last capture carried out failed; empty when it succeeded or none
/// was made yet.
const std::string& lastCaptureError();

}  // namespace platform::sdl
