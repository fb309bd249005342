/*
 * Keeps a text and draws it; null clears it, since `assign` needs a string.
 */
#include "draw/StringForm.h"

void StringForm::setText(const char* newText) {
    if (newText == nullptr) {
        text.clear();
        return;
    }
    text.assign(newText);
}

void StringForm::draw() { platform::drawText(x, y, colour, text.c_str()); }
