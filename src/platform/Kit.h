#pragma once
// The one seam between the game and the machine it runs on.
//
// Every service the game needs from the outside world (window, pacing,
// pictures, text, sounds, keyboard, random numbers, the fatal-error box) is a
// free function declared here. Two backends implement the whole set:
// `platform/sdl/` for the real game and `platform/headless/` for tests and the
// replay tool. Exactly one of them is linked into a program, so a call costs
// no more than a plain function call.
//
// Conventions shared by both backends:
// - Handles are ints; -1 means "none" or "failed to load". Operations given an
//   invalid handle do nothing and return -1.
// - Relative paths ("Data/title.png") are resolved by `resolveAssetPath`
//   (AssetPath.h), so the game finds its files from any working directory.
// - Every picture and sound file is read and decoded once per run and then
//   kept: the game may load its files at every game start without the memory
//   or the handle tables growing. "The same file" is the same resolved path.
//   A load that fails is not remembered, so a file that appears later loads.
// - Return values follow the game's habit: 0 for success, nonzero (usually
//   -1) for failure, unless a function says otherwise.

#include <array>
#include <cstdint>
#include <string>

namespace platform {

/// A loaded picture; -1 when none or when loading failed.
using GraphicHandle = int;
/// A loaded sound; -1 when none or when loading failed.
using SoundHandle = int;
/// A text colour as made by `makeColor`: 0xRRGGBB.
using Colour = unsigned int;
/// One byte per keyboard scan code (DirectInput numbering), nonzero = down.
using KeyboardState = std::array<unsigned char, 256>;

/// `setDrawTarget` argument: draw into the back buffer.
inline constexpr int kBackBuffer = -2;
/// `setBlendMode` modes.
inline constexpr int kBlendNone = 0;
inline constexpr int kBlendAlpha = 1;
/// `playSound` modes.
inline constexpr int kPlayOnce = 1;
inline constexpr int kPlayLoop = 3;

// ---- Window and frame loop -------------------------------------------------

/// Caption of the window; call before `initKit`.
int setWindowTitle(const char* title);
/// 1 for a window (the only mode the game uses); call before `initKit`.
int setWindowedMode(int windowed);
/// Opens the window, renderer, audio and input and seeds the random
/// generator. A missing audio device is not a failure (the game is silent).
/// Without a display the SDL backend prints one line on standard error and
/// ends the process with a non-zero code.
int initKit();
/// Chooses where drawing goes; the game always passes `kBackBuffer`.
int setDrawTarget(int target);
/// Handles pending window events. Returns nonzero once the window has been
/// closed. While the window is inactive (minimised, or focus lost after it
/// had focus) it does not return, so the whole game pauses.
int processMessages();
/// Clears the whole back buffer to black. Nonzero ends the frame loop.
int clearScreen();
/// Presents the back buffer and waits so that frames come 60 times a second
/// whatever the display does. Nonzero ends the frame loop. Sounds are heard
/// from the first call on: what start-up plays and stops before it is not.
int flipScreen();
/// The drawing area's size in game pixels (always 640 x 480).
int windowClientSize(int* width, int* height);

// ---- Keyboard and random numbers -------------------------------------------

/// Fills `keys` with the state of every key this frame.
int readAllKeys(KeyboardState& keys);
/// A uniformly drawn int from 0 to `max` inclusive (0 when `max` <= 0).
int randomInt(int max);
/// Whether the screen shown now is one where Z only confirms (the title and
/// the end screens): a game controller's Start then presses Z as well. In
/// play Z turns the piece, so Start does nothing there.
int setMenuScreen(bool menu);

// ---- Pictures and text -----------------------------------------------------

/// Loads a PNG, BMP or JPEG. `flags` is 0. Loading the same file again gives
/// the same handle, without decoding it again; handles stay valid for the
/// whole run. Returns -1 when the file is missing or cannot be decoded.
GraphicHandle loadImage(const char* path, int flags);
/// Writes the picture's size; leaves both outputs untouched and returns -1
/// for an invalid handle.
int imageSize(GraphicHandle handle, int* width, int* height);
/// Draws the picture with its top-left at (x, y). With `transparent` set the
/// alpha channel is used and pure black (0, 0, 0) pixels are not drawn.
int drawImage(int x, int y, GraphicHandle handle, int transparent);
/// Draws the picture stretched so that its top-left corner lands on (x1, y1)
/// and its bottom-right corner on (x2, y2). A zero width or height draws
/// nothing; a negative one draws the picture mirrored along that axis.
int drawImageStretched(int x1, int y1, int x2, int y2, GraphicHandle handle, int transparent);
/// A text colour from 0..255 components (out-of-range values are clamped).
Colour makeColor(int red, int green, int blue);
/// Draws one line of UTF-8 text, literally (no format conversions), in the
/// 16-pixel default font with its top-left at (x, y).
int drawFormattedText(int x, int y, Colour colour, const char* text);
/// `kBlendAlpha` with 0..255: following draws are blended at that opacity;
/// `kBlendNone`: no blending.
int setBlendMode(int mode, int param);

// ---- Sounds ----------------------------------------------------------------

/// Loads a WAV, Ogg Vorbis or MP3 file that can play `buffers` times at once
/// (the extra argument is unused and is -1). A file keeps one handle for the
/// whole run: loading it again, also after `deleteAllSounds`, gives that
/// handle back, loaded, without decoding the file again. Every load sets the
/// volume back to full; plays in progress go on. The largest `buffers` asked
/// for a file is kept. Returns -1 when the file is missing or cannot be
/// decoded. A backend may stream music (an Ogg Vorbis or MP3 file of more
/// than a second) from its file while it plays instead of decoding it here;
/// such a sound plays once at a time, and a new play restarts it.
SoundHandle loadSound(const char* path, int buffers, int unused);
/// Starts the sound from the start, once (`kPlayOnce`) or looped
/// (`kPlayLoop`); never blocks. When all of its buffers are busy the oldest
/// play is restarted.
int playSound(SoundHandle handle, int mode, int fromStart);
/// Stops every play of the sound; the handle stays loaded.
int stopSound(SoundHandle handle);
/// Volume of the sound on a 0..255 scale.
int setSoundVolume(int volume, SoundHandle handle);
/// Stops every play and releases every loaded sound: each handle does nothing
/// and returns -1 until its file is loaded again, which gives the same handle
/// back. The decoded data is kept for that load.
int deleteAllSounds(int unused);

// ---- Errors and files ------------------------------------------------------

/// Shows `text` in a message box with no owner window, captioned "エラー" with
/// one OK button (on standard error where no box can be shown), then ends the
/// process with exit code -1.
[[noreturn]] void showErrorAndExit(const std::string& text);

}  // namespace platform
