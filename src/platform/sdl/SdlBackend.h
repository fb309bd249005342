#pragma once
// The state behind the kit functions of the SDL backend.

#include <cstdint>

#include <SDL_events.h>
#include <SDL_stdinc.h>

#include "platform/KeyBindings.h"
#include "platform/KeyPressQueue.h"
#include "platform/Random.h"
#include "platform/sdl/BackendHooks.h"
#include "platform/sdl/Controllers.h"
#include "platform/sdl/MusicWait.h"
#include "platform/sdl/MusicTiming.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlImages.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TouchInput.h"

namespace platform::sdl {

/// Everything the SDL backend holds for the whole run.
struct SdlBackend {
    /// The window, its renderer and the frame pacing.
    SdlWindow window;
    /// Every loaded picture.
    SdlImages images;
    /// The font and the rendered lines of text.
    SdlText text;
    /// How far the music has been heard: what the sound tells the frame
    /// pacing, and all it tells it.
    MusicTiming musicTiming;
    /// Every loaded sound.
    SdlAudio audio{musicTiming};
    /// In the page, while the music downloads after the title: the frame
    /// that would start a game waits for it.
    MusicWait musicWait;
    /// The game controllers plugged in; they press keys too.
    Controllers controllers;
    /// The touch screen; it presses keys too, and taps the shell's targets.
    TouchInput touch;
    /// The generator behind `randomInt`, seeded from the clock at `start`
    /// (hooks may seed it again, through `reseed`).
    Random random;
    /// The seed `random` last started from.
    std::uint64_t seed = 1;
    /// The shell's generator, drawn from instead of `random`; null for none.
    Random* generator = nullptr;
    /// Key and button presses the shell has not taken yet.
    KeyPressQueue presses;
    /// Which keyboard keys press the game keys.
    KeyBindings bindings = KeyBindings::defaults();
    /// The game keys of the current frame, read in `processMessages`.
    GameKeys frameKeys;
    /// Keys played instead of the keyboard's and controllers'; null for none.
    const GameKeys* fedKeys = nullptr;
    /// Whether the screen shown is one where TurnLeft only confirms.
    bool menuScreen = false;
    /// Whether Return or the keypad's Enter was last pressed with Alt (to
    /// switch fullscreen, not to confirm).
    bool enterWithAlt = false;
    /// Whether `processMessages` waits while the window is inactive.
    bool waitWhileInactive = true;
    /// False while frames are neither shown nor heard (fast-forward).
    bool presenting = true;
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
    /// Whether this frame's drawing is to be seen: not while frames are
    /// not presented, nor in a frame that catches up with the music.
    bool drawing() const { return presenting && window.showsFrame(); }

    /// Starts SDL, opens the window (with its icon), the audio device, the
    /// font and the game controllers, and seeds the random generator. True
    /// once running; without a window it reports the reason in one line on
    /// standard error and returns false.
    bool start();
    /// Starts `random` afresh from `seed`.
    void reseed(std::uint64_t seed);
    /// Starts `random` afresh from a seed made of the clocks' time.
    void reseedFromClock();
    /// Presents the screen, with the hooks' calls around it; the first
    /// present is announced to the page. -1 without a renderer.
    int present();
    /// Reads the game keys of the frame about to run into `frameKeys`: those
    /// held (heldKeys) and the touch screen's next press; or those kept for
    /// it when it was due, while the music was coming.
    void readFrameKeys();
    /// Whether a frame held for the music still waits for it. Once the
    /// music is in (or will never be) it opens the music and lets the held
    /// frame go, its pacing afresh.
    bool waitingForMusic();
    /// Called when a frame is due: whether it is to wait for the music,
    /// which is still coming (MusicWait; the page shows the download).
    bool holdForMusic();
    /// The game keys held now: the bound keyboard keys, Return on menu
    /// screens, and the controllers.
    GameKeys heldKeys() const;
    /// Takes note of one event the window handled: key and button presses,
    /// controllers coming and going, touches.
    void take(const SDL_Event& event);
    /// Where the picture lies in the window now, for reading touches.
    TouchView currentTouchView() const;
};

/// The one backend of this process. It is never destroyed, so nothing is
/// torn down behind SDL's back while the process exits.
SdlBackend& backend();

}  // namespace platform::sdl
