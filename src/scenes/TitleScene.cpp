/*
 * Draws the title as a group of one and reports the starting key.
 */
#include "scenes/TitleScene.h"

#include "platform/Kit.h"

void TitleScene::setUp() {
    keys.reset();
    image.handle = platform::loadImage("Data/title.png");
    // Emptied first, so a repeated call would not list the picture twice.
    members.clear();
    add(&image);
}

bool TitleScene::run() {
    draw();
    keys.update(platform::readGameKeys());
    return keys.pressed(platform::GameKey::TurnLeft);
}
