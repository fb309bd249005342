#include "app/Program.h"

#include "platform/Kit.h"

bool Program::startUp() {
    platform::setWindowTitle("Tessellux");
    platform::setWindowedMode(1);
    platform::initKit();
    platform::setDrawTarget(platform::kBackBuffer);
    title.setUp();
    return platform::flipScreen() == 0;
}

bool Program::runFrame() {
    if (platform::processMessages() != 0) return false;
    if (platform::clearScreen() != 0) return false;
    runScene();
    return platform::flipScreen() == 0;
}

void Program::runScene() {
    switch (scene) {
    case TitleScene:
        titleScene();
        break;
    default:
        break;
    }
}

void Program::titleScene() {
    title.draw();
    title.keys.update();
    // A fresh Z starts a game once the play field exists.
}
