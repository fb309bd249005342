#pragma once
// What the shell around the game (pause, settings, records, recordings,
// watching a recording) needs from the machine beyond the game's own calls
// in Kit.h. None of it is part of a game frame: a replay never sees these
// calls, and the game plays the same without them.
//
// Both backends implement the whole set. The headless backend has no
// keyboard, window or sound: it keeps what it is told so that tests can read
// it back (platform/headless/Headless.h) and reports no presses unless a test
// queues them.

#include <cstdint>
#include <string>

#include "platform/KeyBindings.h"
#include "platform/Kit.h"
#include "platform/Random.h"
#include "platform/TouchGestures.h"

namespace platform {

/// A controller button as menus see it.
enum class Button : std::uint8_t {
    None,
    Start,
    A,      ///< bottom face button
    B,      ///< right face button
    Up,     ///< d-pad or left stick
    Down,
    Left,
    Right,
};

/// One key or button going down, or a tap on a touch target, in the order
/// they were made.
struct KeyPress {
    /// The keyboard key's scan code (ScanCodes.h numbering), 0 for a button
    /// or a tap.
    std::uint8_t key = 0;
    /// The controller button, None for a key or a tap.
    Button button = Button::None;
    /// The touch target tapped (its TouchTarget::id), 0 for a key or button.
    std::uint8_t target = 0;
    /// Where that tap was, in game pixels.
    std::int16_t x = 0;
    std::int16_t y = 0;
    /// True when the key is held and this is the keyboard's auto-repeat.
    bool repeat = false;
    /// True while Alt is held (Alt+Enter is the fullscreen toggle).
    bool alt = false;
};

/// Takes the oldest key press not taken yet; false (and `press` untouched)
/// when there is none. Presses are collected whenever window events are
/// handled (`processMessages`, `frameDue`, `pollEvents`, `waitForEvent`),
/// without allocating; at most 32 wait, older ones are dropped. A controller
/// reports Start, A, B and its d-pad, and its left stick once per push past
/// half way; keys without a scan code are not reported. A tap that starts on
/// one of the touch targets (`setTouchTargets`) is reported with its id.
bool takeKeyPress(KeyPress& press);
/// Forgets every press not taken yet, touch presses still waiting to be
/// played included.
void forgetKeyPresses();
/// The rectangles of the screen shown now that a tap chooses (`count` of
/// them at `targets`, copied; at most TouchGestures::kMaxTargets). A touch
/// that starts on one presses no game key. None (the start): touches play
/// the game everywhere (TouchGestures.h), and a tap is TurnLeft.
void setTouchTargets(const TouchTarget* targets, int count);
/// Whether the player has a touch screen to play with: a touch has been seen
/// this run, or the page runs on a device that has one.
bool touchScreen();
/// Whether any key or button that presses a game key is held now, read
/// afresh (not the frame's keys): a screen left with such a key waits for
/// its release, so that the game does not take it for a fresh press.
bool gameKeysHeld();

/// Handles pending window events without starting a frame (for the shell's
/// own screens): a key script's next frame is not taken, the game keys read
/// stay those of the last frame. False once the window has been closed.
bool pollEvents();
/// Sleeps until the next window event arrives (a key, the focus, a close),
/// using no processor time meanwhile, then handles it and every other
/// pending one. In the browser, and in a run whose keys a tool feeds, it
/// handles the pending ones and returns at once. False once closed.
bool waitForEvent();
/// Whether the window is active: not minimised, and focused unless it never
/// had the focus. Always true in the headless backend.
bool windowActive();
/// Whether `processMessages` itself waits while the window is inactive, its
/// sounds held (the default, for tools and tests); in the browser `frameDue`
/// holds the frames instead. The game's shell turns it off: frames and sounds
/// then run on, and the shell pauses with its own overlay and `holdSounds`.
void setWaitWhileInactive(bool wait);
/// Starts the frame pacing afresh, so that the frame after a pause is
/// neither rushed nor skipped, and what is drawn next is seen.
void restartFramePacing();
/// Shows what the shell has drawn over or instead of the game's screen (the
/// pause panel, the settings) at once. Not a frame of the game: it neither
/// waits for the frame's time nor counts in the frames' pacing.
void showScreen();

/// Fades every sound out within about 20 ms and holds it (true), or lets the
/// held sounds go on from where they stopped, fading in as fast (false). No
/// click either way. Plays started while held start held. Outside the
/// browser the call waits for the fade (a frame or two at most); in the
/// browser the sounds stop at the next look at the events after it.
void holdSounds(bool hold);
/// The player's mix on top of the volumes the game sets: music (the piece
/// named by `followMusic`) and effects on a 0..100 scale, and the music's
/// mute. Only gains change: a muted music goes on playing silently.
void setMix(int musicPercent, int effectsPercent, bool musicMuted);
/// Names the music the game's frames follow: the sound file at `path`, as
/// `loadSound` takes it, once at start-up before the file is loaded. While
/// it plays, the frames keep time with what of it has been heard, so that
/// the Timeline steps on its beat. It is streamed from its file as it plays
/// (when it is Ogg Vorbis or MP3; otherwise it is a sound like the others)
/// and takes the music's share of the mix. Every other sound is decoded at
/// load and is an effect. Without this call no sound is the music, and the
/// frames keep time by the steady clock alone.
void followMusic(const char* path);

/// Which keyboard keys press the game's keys from now on (by default Z, X,
/// Left, Right and Down); a tool's key script goes through them too. A game
/// key is down while any of its keys is. Controllers are not affected.
void useKeyBindings(const KeyBindings& bindings);
/// While `keys` is not null, `readGameKeys` returns `*keys` and nothing from
/// the keyboard or the controllers (watching a recording); null ends it.
/// The object must live until then.
void feedGameKeys(const GameKeys* keys);
/// While `generator` is not null, `randomInt` draws from it instead of the
/// kit's own generator, which stays untouched; null ends it.
void useRandomGenerator(Random* generator);
/// The seed the kit's own generator started from at `initKit` (the clock's
/// time in the real game), or at the last `reseedRandom`.
std::uint64_t randomSeed();
/// Starts the kit's own generator afresh for a new run of the game, from a
/// seed drawn as `initKit` draws it: the clock's time in the real game (a
/// seed a tool fixed is the first run's alone); in the headless backend,
/// the seed after the last one.
void reseedRandom();
/// False: `flipScreen` neither presents (the frame's drawing is dropped) nor
/// waits, and no sound is heard while every sound plays on, so frames run as
/// fast as they can (fast-forwarding a recording). True (the default)
/// restores both, the next frame on time from then.
void setPresenting(bool presenting);

/// Switches the window to desktop fullscreen or back (F11 and Alt+Enter do
/// the same). In the browser it does nothing: the page has its own button.
void setFullscreen(bool fullscreen);
/// Whether the window is fullscreen now (in the browser: the page).
bool fullscreen();

/// The folder where the player's records, settings and recordings live,
/// in UTF-8 with '/' between its parts and at its end, created if need be:
/// ~/.local/share/tessellux/ (or under $XDG_DATA_HOME) on Linux,
/// %APPDATA%/tessellux/ on Windows, /libsdl/tessellux/ in the browser,
/// where the page mounts its persistent storage. Empty when there is none
/// (then nothing is kept); the headless backend has none unless a test
/// names one.
std::string playerFolder();
/// Tells the browser to copy the player folder to its persistent storage
/// after a file in it changed; nothing elsewhere.
void playerFolderChanged();
/// Tells the machine whether a game is being played now: the page keeps
/// the screen awake meanwhile and drops its "Tap to start" (its
/// `Module.onGameStarted()` and `Module.onGameEnded()`); nothing elsewhere.
void gameRunning(bool running);
/// Whether the program can end itself (false in the browser, where the
/// page goes on).
bool canQuit();

}  // namespace platform
