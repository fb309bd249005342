#include "app/Program.h"

#include "platform/Kit.h"

bool Program::startUp() {
    windowOpened = platform::initKit("Tessellux");
    if (!windowOpened) return false;
    title.setUp();
    game.setUpAtStart();
    platform::setMenuScreen(true);
    return platform::flipScreen();
}

bool Program::runFrame() {
    if (!platform::processMessages()) return false;
    if (!platform::clearScreen()) return false;
    runScene();
    // A controller's Start confirms like Z, but only where Z does nothing else.
    platform::setMenuScreen(scene != PlayScene);
    return platform::flipScreen();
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
