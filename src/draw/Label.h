#pragma once
// One line of text on screen.

#include <string>

#include "draw/Drawable.h"
#include "draw/TextPalette.h"
#include "platform/Kit.h"

/// A line of text drawn literally in the default 16-pixel font with its
/// top-left at (`x`, `y`). Starts at (0, 0), empty and white. Copies are value
/// copies.
class Label : public Drawable {
public:
    /// The text to show, UTF-8; "%" is shown as it is.
    std::string text;
    /// Text colour as made by `platform::makeColor`.
    platform::Colour colour = palette::plain();

    /// Replaces `text` with a copy of `newText` (null counts as empty). Does
    /// not allocate when the new text fits the current capacity.
    void setText(const char* newText);
    /// Draws `text` in `colour` at (`x`, `y`).
    void draw() override;
};
