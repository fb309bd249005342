#pragma once
// Drawing shared by the shell's own screens and overlays: the dark panel,
// and lines of text centred by their measured width in the text palette;
// and how they read a key.

#include "draw/TextPalette.h"
#include "platform/Kit.h"
#include "platform/ShellKit.h"
#include "platform/TextWidth.h"

namespace shell {

/// Height of a line of text.
inline constexpr int kLineHeight = platform::kTextSize;

/// Whether `press` is the key `code` (a scan code) without Alt.
inline bool isKey(const platform::KeyPress& press, int code) { return press.key == code && !press.alt; }

/// Dims the whole screen at `opacity` (0..255) with the field's shade picture.
void dimScreen(int opacity);
/// An opaque dark panel with a light edge, from (x1, y1) to (x2, y2).
void drawPanel(int x1, int y1, int x2, int y2);
/// Draws `text` at height `y`, its measured width (`platform::textWidth`)
/// centred on the screen's middle column.
void drawCentred(int y, platform::Colour colour, const char* text);

}  // namespace shell
