/*
 * Keeps its own copy of the text, so callers may free theirs before drawing.
 */
#include "draw/Label.h"

void Label::setText(const char* newText) {
    if (newText == nullptr) {
        text.clear();
        return;
    }
    text.assign(newText);
}

void Label::draw() { platform::drawText(x, y, colour, text.c_str()); }
