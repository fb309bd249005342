#include "app/Title.h"

#include "platform/Kit.h"
#include "platform/ScanCodes.h"

void Title::setUp() {
    keys.reset();
    image.handle = platform::loadImage("Data/title.png", 0);
    add(&image);
}

bool Title::zPressed() const { return keys[platform::key::kZ] == 1; }
