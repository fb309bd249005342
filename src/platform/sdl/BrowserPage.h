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

}  // namespace platform::sdl
