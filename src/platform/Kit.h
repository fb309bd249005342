#pragma once
// The one seam between the game and the machine it runs on.
//
// Every service the game needs from the outside world (window, pacing,
// pictures, text, sounds, the game's keys, random numbers, the fatal-error
// box) is a free function declared here. Two backends implement the whole
// set: `platform/sdl/` for the real game and `platform/headless/` for tests
// and the replay tool. Exactly one of them is linked into a program, so a call
// costs no more than a plain function call.
//
// Conventions shared by both backends:
// - Handles are ints; -1 means "none" or "failed to load". Operations given an
//   invalid handle do nothing.
// - Relative paths ("Data/title.png") are resolved by `resolveAssetPath`
//   (AssetPath.h), so the game finds its files from any working directory.
// - Every picture and sound file is read and decoded once per run and then
//   kept: the game may load its files at every game start without the memory
//   or the handle tables growing. "The same file" is the same resolved path.
//   A load that fails is not remembered, so a file that appears later loads.
// - Keyboard scan codes are the backends' business (and the replay format's):
//   the game sees only its five keys.

#include <cstdint>
#include <string>

#include "platform/GameKeys.h"

namespace platform {

/// A loaded picture; -1 when none or when loading failed.
using GraphicHandle = int;
/// A loaded sound; -1 when none or when loading failed.
using SoundHandle = int;
/// A text colour as made by `makeColor`: 0xRRGGBB.
using Colour = unsigned int;

/// How following draws are combined with what is already drawn.
enum class BlendMode : std::uint8_t {
    None = 0,   ///< drawn as they are
    Alpha = 1,  ///< blended at the opacity given with the mode
};

/// How a sound plays.
enum class PlayMode : std::uint8_t {
    Once = 1,  ///< from the start to the end
    Loop = 3,  ///< from the start, over and over until stopped
};

/// Plays of one sound that can sound at once; a further play restarts the
/// oldest.
inline constexpr int kSoundPlaysAtOnce = 3;

/// The screen the game draws on, in game pixels: the window's drawing area,
/// whatever size the window is shown at.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// ---- Window and frame loop -------------------------------------------------

/// Opens the window captioned `caption` (UTF-8), its renderer,
/// audio and input, seeds the random generator and makes drawing go to the
/// back buffer. A missing audio device is not a failure (the game is silent).
/// False when no window can be opened: the reason has then been printed on
/// standard error in one line, and the program should end with a non-zero
/// code.
bool initKit(const char* caption);
/// Handles pending window events. False once the window has been closed.
/// While the window is inactive (minimised, or focus lost after it had
/// focus) it does not return, so the whole game pauses; in the browser,
/// which cannot wait, `frameDue` pauses instead.
bool processMessages();
/// For a program that the system calls back at every display refresh instead
/// of one that loops and waits (the browser): takes in pending window events
/// and says whether a frame should run now, so that frames come 60 times a
/// second whatever the display's rate. False between frames and while the
/// window is inactive (the sounds are then paused). A frame that runs calls
/// `processMessages` to `flipScreen` as usual; they do not wait there.
bool frameDue();
/// Clears the whole back buffer to black. False when the screen failed and
/// the frame loop must end.
bool clearScreen();
/// Presents the back buffer and waits so that frames come 60 times a second
/// whatever the display does. False when the screen failed and the frame
/// loop must end. Sounds are heard from the first call on: what start-up
/// plays and stops before it is not.
bool flipScreen();
/// The drawing area's size in game pixels (always kScreenWidth x
/// kScreenHeight).
void windowClientSize(int& width, int& height);

// ---- Keys and random numbers -----------------------------------------------

/// The game keys held down this frame. Every call within one frame gives the
/// same answer: the keys as they were when `processMessages` started it.
GameKeys readGameKeys();
/// A uniformly drawn int from 0 to `max` inclusive (0 when `max` <= 0).
int randomInt(int max);
/// Whether the screen shown now is one where TurnLeft only confirms (the
/// title and the end screens): a game controller's Start, Return and the
/// keypad's Enter then press it as well. In play it turns the piece, so they
/// do nothing there.
void setMenuScreen(bool menu);

// ---- Pictures and text -----------------------------------------------------

/// Loads a PNG, BMP or JPEG. Loading the same file again gives the same
/// handle, without decoding it again; handles stay valid for the whole run.
/// Returns -1 when the file is missing or cannot be decoded.
GraphicHandle loadImage(const char* path);
/// Writes the picture's size and returns true; leaves both outputs untouched
/// and returns false for an invalid handle.
bool imageSize(GraphicHandle handle, int& width, int& height);
/// Draws the picture with its top-left at (x, y), using its alpha channel;
/// pure black (0, 0, 0) pixels are not drawn.
void drawImage(int x, int y, GraphicHandle handle);
/// Draws the picture stretched so that its top-left corner lands on (x1, y1)
/// and its bottom-right corner on (x2, y2), with transparency as
/// `drawImage`. A zero width or height draws nothing; a negative one draws
/// the picture mirrored along that axis.
void drawImageStretched(int x1, int y1, int x2, int y2, GraphicHandle handle);
/// A text colour from 0..255 components (out-of-range values are clamped).
Colour makeColor(int red, int green, int blue);
/// Draws one line of UTF-8 text as it is, in the 16-pixel font, with its
/// top-left at (x, y).
void drawText(int x, int y, Colour colour, const char* text);
/// `BlendMode::Alpha` with an opacity of 0..255 (clamped): following draws
/// are blended at that opacity. `BlendMode::None`: no blending (the opacity
/// is ignored).
void setBlendMode(BlendMode mode, int opacity);

// ---- Sounds ----------------------------------------------------------------

/// Loads a WAV, Ogg Vorbis or MP3 file that can play `kSoundPlaysAtOnce`
/// times at once. A file keeps one handle for the whole run: loading it
/// again, also after `deleteAllSounds`, gives that handle back, loaded,
/// without decoding the file again. Every load sets the volume back to full;
/// plays in progress go on. Returns -1 when the file is missing or cannot be
/// decoded. A backend may stream music (an Ogg Vorbis or MP3 file of more
/// than a second) from its file while it plays instead of decoding it here;
/// such a sound plays once at a time, and a new play restarts it.
SoundHandle loadSound(const char* path);
/// Starts the sound from the start; never blocks. When all of its plays are
/// busy the oldest is restarted.
void playSound(SoundHandle handle, PlayMode mode);
/// Stops every play of the sound; the handle stays loaded.
void stopSound(SoundHandle handle);
/// Volume of the sound on a 0..255 scale (clamped).
void setSoundVolume(SoundHandle handle, int volume);
/// Stops every play and releases every loaded sound: each handle does nothing
/// until its file is loaded again, which gives the same handle back. The
/// decoded data is kept for that load.
void deleteAllSounds();

// ---- Errors ----------------------------------------------------------------

/// Shows `text` in a message box with no owner window, captioned "エラー" with
/// one OK button (on standard error where no box can be shown), then ends the
/// process with exit code -1. Only the program's entry calls it, with the
/// text of a programming error that reached it.
[[noreturn]] void showErrorAndExit(const std::string& text);

}  // namespace platform
