#include "draw/Picture.h"

#include "draw/TextPalette.h"

void Picture::draw() {
    if (handle == -1) {
        // Marks the spot of a missing picture without stopping the game;
        // `stretch` stays armed for when an image is set.
        platform::drawText(x, y, palette::plain(), kFallbackText);
        return;
    }
    if (!stretch) {
        platform::drawImage(x, y, handle);
        return;
    }
    platform::drawImageStretched(x, y, x2, y2, handle);
    stretch = false;
}
