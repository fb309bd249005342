/*
 * Shows the picture over the field until the wait has passed and TurnLeft is pressed.
 */
#include "scenes/GameOverScene.h"

#include "platform/Kit.h"
#include "scenes/Centring.h"

void GameOverScene::setUp() {
    frames = 0;
    keys.reset();
    image.handle = platform::loadImage("Data/gameover.png");
    // Reads the loaded image's size, so it must follow the load.
    centreInWindow(image);
}

Scene GameOverScene::run() {
    field_.draw();
    image.draw();
    frames += 1;
    keys.update(platform::readGameKeys());
    return keys.pressed(platform::GameKey::TurnLeft) && frames >= kWait ? Scene::Title : Scene::GameOver;
}
