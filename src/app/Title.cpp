/*
 * Prepares the title once; a second setUp would list the picture twice.
 */
#include "app/Title.h"

#include "platform/Kit.h"

void Title::setUp() {
    keys.reset();
    image.handle = platform::loadImage("Data/title.png");
    add(&image);
}

bool Title::zPressed() const { return keys[platform::GameKey::TurnLeft] == 1; }
