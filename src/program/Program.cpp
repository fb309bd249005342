#include "program/Program.h"

#include "platform/Kit.h"

bool Program::startUp() {
    windowOpened_ = platform::initKit("Tessellux");
    if (!windowOpened_) return false;
    title_.setUp();
    gameOver_.setUp();
    cleared_.setUp();
    play_.setUp();
    play_.startGame();
    // The title is silent: this also releases the music the field just started.
    platform::deleteAllSounds();
    platform::setMenuScreen(true);
    return platform::flipScreen();
}

bool Program::runFrame() {
    if (!platform::processMessages()) return false;
    if (!platform::clearScreen()) return false;
    events_ = rules::FrameEvents{};
    runScene();
    for (ScreenAdditions* addition : additions_) {
        if (addition != nullptr) addition->afterScene(*this);
    }
    // A controller's Start confirms like TurnLeft, but only where it does
    // nothing else.
    platform::setMenuScreen(scene_ != Scene::Play);
    return platform::flipScreen();
}

void Program::startGame() {
    scene_ = Scene::Play;
    gameOver_.setUp();
    cleared_.setUp();
    play_.startGame();
}

const Picture* Program::endPicture() const {
    switch (scene_) {
    case Scene::GameOver:
        return &gameOver_.image;
    case Scene::Cleared:
        return cleared_.clearFrames == 0 ? &cleared_.notice : nullptr;
    case Scene::Title:
    case Scene::Play:
        break;
    }
    return nullptr;
}

void Program::runScene() {
    // A scene that hands over to play or to an end screen lets the new scene
    // run in the same frame; the title comes back only from the next frame.
    for (;;) {
        const Scene before = scene_;
        switch (scene_) {
        case Scene::Title:
            if (title_.run()) startGame();
            break;
        case Scene::Play:
            scene_ = play_.run(events_);
            break;
        case Scene::GameOver:
            scene_ = gameOver_.run();
            break;
        case Scene::Cleared:
            scene_ = cleared_.run();
            break;
        }
        if (scene_ == before || scene_ == Scene::Title) return;
    }
}
