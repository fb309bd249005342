#pragma once
// What the game tells the web page it runs in. Outside the browser these do
// nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace platform::sdl {

/// Calls the page's `Module.onFirstFrame()`, once the first frame is shown
/// (the page hides its loading progress and notes the time).
void announceFirstFrame();

/// Calls the page's `Module.onGameStarted()` as a game starts, or
/// `Module.onGameEnded()` as it ends, where the page has them.
void announceGameRunning(bool running);

/// Stops the frame loop and calls the page's `Module.onGameError(text)`,
/// which shows the text on the page; false outside the browser, or when the
/// page has no such function.
bool showErrorOnPage(const std::string& text);

/// Has the page copy the player folder (SDL's pref path, in the page's file
/// system) to the browser's persistent storage: the page's
/// `Module.savePlayerFolder()`, which mounted that storage there before the
/// game started and copies one change at a time (packaging/web/page.js).
/// Without that function, and outside the browser, it does nothing.
void savePlayerFolder();

/// Once the sound device is open: has the page note the playback time of
/// each buffer of sound the browser asks the game for, so that the mixer
/// can tell when what it mixes is heard. Outside the browser it does nothing.
void watchSoundBuffers();

/// On the mixer's thread, while it mixes a buffer the browser asked for: the
/// seconds from now until the browser plays it, its output's latency
/// included. None outside the browser, or when the browser does not tell.
std::optional<double> secondsUntilBufferHeard();

/// How many CSS pixels one of the canvas's `outputWidth` pixels is shown
/// at; 0 outside the browser.
float pageCssPixelsPerPixel(int outputWidth);

/// Whether the system cancelled the touch of `finger` (a call, a
/// notification), which SDL reports as a plain lift: the page notes the
/// touches its `touchcancel` events end (packaging/web/page.js), and this
/// takes `finger` off that list. False outside the browser.
bool pageCancelledTouch(std::int64_t finger);

/// Whether the page runs on a device with a touch screen; false outside
/// the browser.
bool pageHasTouchScreen();

/// Whether a file of the game that the page downloads after the title (the
/// music, say) is still coming: the page's `Module.laterFile(path)`. False
/// for every other file, and outside the browser.
bool fileComing(const std::string& path);

/// Tells the page that a frame waits for the music (true) or no longer
/// does: the page's `Module.onMusicWait(waiting)`, which shows the music's
/// download meanwhile. Outside the browser it does nothing.
void showMusicWait(bool waiting);

/// Whether the page shows the game in fullscreen (its own button, or the
/// browser's); false outside the browser.
bool pageFullscreen();

}  // namespace platform::sdl
