#pragma once
// What the game tells the web page it runs in. Outside the browser these do
// nothing.

#include <string>

namespace platform::sdl {

/// Calls the page's `Module.onFirstFrame()`, once the first frame is shown
/// (the page hides its loading progress and notes the time).
void announceFirstFrame();

/// Stops the frame loop and calls the page's `Module.onGameError(text)`,
/// which shows the text on the page; false outside the browser, or when the
/// page has no such function.
bool showErrorOnPage(const std::string& text);

/// Copies the player folder (SDL's pref path, in the page's file system) to
/// the browser's persistent storage, once any copy in progress is done.
/// Needs the page to have mounted that storage there; otherwise, and
/// outside the browser, it does nothing.
void savePlayerFolder();

/// Whether the page shows the game in fullscreen (its own button, or the
/// browser's); false outside the browser.
bool pageFullscreen();

}  // namespace platform::sdl
