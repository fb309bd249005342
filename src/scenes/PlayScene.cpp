#include "scenes/PlayScene.h"

namespace {

// The cell pictures, in CellKind order.
constexpr const char* kFieldImageFiles[] = {
    "Data/blockfield.png",   // Empty
    "Data/bench.png",        // Bench
    "Data/shiroblock3.png",  // White
    "Data/aoblock4.png",     // Blue
    "Data/squareWhite.bmp",  // SquareWhite
    "Data/squareBlue.bmp",   // SquareBlue
    "Data/timeline.bmp",     // TimelineMark
};

}  // namespace

void PlayScene::setUp() {
    fieldImages.clear();
    for (const char* file : kFieldImageFiles) fieldImages.push_back(platform::loadImage(file));
}

void PlayScene::startGame() {
    field_.start(kFieldSize, kFieldOrigin, fieldImages, random_);
    field_.background = platform::loadImage("Data/gameBackGraph.jpg");
    field_.showBackground = true;
}

Scene PlayScene::run() {
    const rules::FrameEvents events = field_.update(platform::readGameKeys(), random_);
    field_.sounds.play(events);
    field_.draw();
    Scene next = Scene::Play;
    if (field_.game.gameOver) {
        platform::stopSound(field_.sounds.music);
        next = Scene::GameOver;
    }
    // A game that reaches its goal in the frame it is lost counts as cleared.
    if (field_.game.cleared) {
        platform::stopSound(field_.sounds.music);
        next = Scene::Cleared;
    }
    return next;
}
