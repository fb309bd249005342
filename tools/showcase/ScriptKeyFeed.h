#pragma once
// A key script as the SDL backend's key feed.

#include "KeyScript.h"
#include "platform/sdl/SdlControl.h"

/// Hands the frames of a key script to the SDL backend, one per frame.
class ScriptKeyFeed : public platform::sdl::KeyFeed {
public:
    /// Reads from `script`, which must outlive the feed.
    explicit ScriptKeyFeed(KeyScript& script) : script_(script) {}

    /// The keys of the script's next frame; false at its end or at a bad line.
    bool nextFrame(platform::KeyboardState& keys) override { return script_.nextFrame(keys); }

private:
    KeyScript& script_;
};
