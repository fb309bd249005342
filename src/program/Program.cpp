#include "program/Program.h"

#include "platform/Kit.h"

bool Program::startUp() {
    windowOpened = platform::initKit("Tessellux");
    if (!windowOpened) return false;
    title.setUp();
    gameOver.setUp();
    cleared.setUp();
    play.setUp();
    play.startGame();
    // The title is silent: this also releases the music the field just started.
    platform::deleteAllSounds();
    platform::setMenuScreen(true);
    return platform::flipScreen();
}

bool Program::runFrame() {
    if (!platform::processMessages()) return false;
    if (!platform::clearScreen()) return false;
    runScene();
    for (ScreenAdditions* addition : additions) {
        if (addition != nullptr) addition->afterScene(*this);
    }
    // A controller's Start confirms like TurnLeft, but only where it does
    // nothing else.
    platform::setMenuScreen(scene != Scene::Play);
    return platform::flipScreen();
}

void Program::startGame() {
    scene = Scene::Play;
    gameOver.setUp();
    cleared.setUp();
    play.startGame();
}

void Program::runScene() {
    // A scene that hands over to play or to an end screen lets the new scene
    // run in the same frame; the title comes back only from the next frame.
    for (;;) {
        const Scene before = scene;
        switch (scene) {
        case Scene::Title:
            if (title.run()) startGame();
            break;
        case Scene::Play:
            scene = play.run();
            break;
        case Scene::GameOver:
            scene = gameOver.run();
            break;
        case Scene::Cleared:
            scene = cleared.run();
            break;
        }
        if (scene == before || scene == Scene::Title) return;
    }
}
