#pragma once
// The state behind the kit functions of the SDL backend.

#include <SDL_stdinc.h>

#include "platform/Random.h"
#include "platform/sdl/BackendHooks.h"
#include "platform/sdl/Controllers.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

/// Everything the SDL backend holds for the whole run.
struct SdlBackend {
    /// The window, its renderer and the frame pacing.
    SdlWindow window;
    /// Every loaded picture.
    SdlImages images;
    /// The font and the rendered lines of text.
    SdlText text;
    /// Every loaded sound.
    SdlAudio audio;
    /// The game controllers plugged in; they press keys too.
    Controllers controllers;
    /// The generator behind `randomInt`, seeded from the clock at `start`
    /// (hooks may seed it again).
    Random random;
    /// The hooks a tool installed (BackendHooks.h); null in the game.
    BackendHooks* hooks = nullptr;
    /// Opacity of the following draws, 255 when blending is off.
    Uint8 drawAlpha = 255;
    /// True once `start` has opened the window.
    bool running = false;
    /// True once the first frame has been presented.
    bool shownOnce = false;
    /// True while `frameDue` holds the game paused (the sounds paused).
    bool pausedBetweenFrames = false;

    /// Starts SDL, opens the window (with its icon), the audio device, the
    /// font and the game controllers, and seeds the random generator. True
    /// once running; without a window it reports the reason in one line on
    /// standard error and returns false.
    bool start();
};

/// The one backend of this process. It is never destroyed, so nothing is
/// torn down behind SDL's back while the process exits.
SdlBackend& backend();

}  // namespace platform::sdl
