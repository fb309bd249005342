#pragma once
// The SDL backend's one extension point. The game installs nothing here;
// tools and tests that need more of the backend (keys from a script, a fixed
// seed, unpaced frames, screenshots, the start-up report) link the opt-in
// library tessellux_kit_sdl_control (platform/sdl/control/), which installs
// its hooks as soon as it is used. Without hooks each call point costs one
// test of a null pointer.

#include <SDL_render.h>

#include "platform/Kit.h"

namespace platform::sdl {

/// What an installed hook object is asked at the backend's call points.
class BackendHooks {
public:
    /// In `initKit`, just before the window and its renderer are created.
    virtual void beforeWindowOpens() = 0;
    /// At the end of a successful `initKit`, after the clock seeded the
    /// random generator.
    virtual void started() = 0;
    /// Whether the frames' keys come from the hooks instead of the keyboard
    /// and the controllers; such a run never pauses, nor waits for events.
    virtual bool feedsKeys() const = 0;
    /// In `processMessages`, when `feedsKeys`: moves on to the next frame;
    /// false (the window then counts as closed) once there is none.
    virtual bool nextFrame() = 0;
    /// In `readGameKeys`, when `feedsKeys`: the keys of the current frame.
    virtual GameKeys keys() const = 0;
    /// In `flipScreen`, with the finished 640 x 480 screen as the renderer's
    /// output, just before it is presented.
    virtual void beforePresent(SDL_Renderer* renderer) = 0;
    /// In `flipScreen`, just after the present.
    virtual void afterPresent() = 0;

protected:
    ~BackendHooks() = default;
};

}  // namespace platform::sdl
