#pragma once
// Drawing shared by the shell's own screens and overlays: the dark panel
// and lines of text placed by their length. The game's font draws ASCII
// characters 8 pixels wide and 16 high.

#include "platform/Kit.h"

namespace shell {

/// Width of one ASCII character of the game's font.
inline constexpr int kCharWidth = 8;
/// Height of a line of text.
inline constexpr int kLineHeight = 16;

/// The shell's colours: body text, the chosen line, hints.
platform::Colour textColour();
platform::Colour highlightColour();
platform::Colour hintColour();

/// Dims the whole screen at `opacity` (0..255) with the field's shade picture.
void dimScreen(int opacity);
/// An opaque dark panel with a light edge, from (x1, y1) to (x2, y2).
void drawPanel(int x1, int y1, int x2, int y2);
/// Draws ASCII `text` centred on the screen's middle column at height `y`.
void drawCentred(int y, platform::Colour colour, const char* text);

}  // namespace shell
