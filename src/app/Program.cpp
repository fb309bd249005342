#include "app/Program.h"

#include "platform/Kit.h"

bool Program::startUp() {
    platform::setWindowTitle("Tessellux");
    platform::setWindowedMode(1);
    platform::initKit();
    platform::setDrawTarget(platform::kBackBuffer);
    title.setUp();
    game.setUpAtStart();
    platform::setMenuScreen(true);
    return platform::flipScreen() == 0;
}

bool Program::runFrame() {
    if (platform::processMessages() != 0) return false;
    if (platform::clearScreen() != 0) return false;
    runScene();
    // A controller's Start confirms like Z, but only where Z does nothing else.
    platform::setMenuScreen(scene != PlayScene);
    return platform::flipScreen() == 0;
}

void Program::runScene() {
    // A scene that hands over to play or to an end screen lets the new scene
    // run in the same frame; the title comes back only from the next frame.
    for (;;) {
        const SceneState before = scene;
        switch (scene) {
        case TitleScene:
            titleScene();
            break;
        case PlayScene:
            game.playScene(scene);
            break;
        case GameOverScene:
            game.gameOverScene(scene);
            break;
        case ClearedScene:
            game.clearedScene(scene);
            break;
        }
        if (scene == before || scene == TitleScene) return;
    }
}

void Program::titleScene() {
    title.draw();
    title.keys.update();
    if (title.zPressed()) game.startGame(scene);
}
