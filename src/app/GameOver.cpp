/*
 * Readies the lost-game screen afresh for each game, without listing its picture twice.
 */
#include "app/GameOver.h"

#include "app/Centring.h"
#include "platform/Kit.h"

void GameOver::setUp() {
    frames = 0;
    keys.reset();
    image.handle = platform::loadImage("Data/gameover.png");
    centreInWindow(image);
    if (members.empty()) add(&image);
}
