#pragma once
// Keys from somewhere other than the keyboard: a key script, a test, a
// fuzzer. Either backend can be handed one (headless::Options::keys,
// sdl::useKeySource); it then asks it for every frame's keys.

#include "platform/ScanCodes.h"

namespace platform {

/// Supplies the keys held in each frame, as scan codes (the key scripts'
/// numbering); the backend turns them into the game's keys.
class KeySource {
public:
    /// Sources are handed around by pointer to this interface.
    virtual ~KeySource() = default;
    /// Fills `keys` with the keys held during the next frame; false when
    /// there are no more frames (the window then counts as closed).
    virtual bool nextFrame(KeyboardState& keys) = 0;
};

}  // namespace platform
