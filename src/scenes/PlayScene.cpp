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
    field_.showBackground(platform::loadImage("Data/gameBackGraph.jpg"));
}

Scene PlayScene::run(rules::FrameEvents& events) {
    events = field_.update(platform::readGameKeys(), random_);
    field_.playSounds(events);
    field_.draw();
    Scene next = Scene::Play;
    // The music is told to stop once for each way the game ended in this
    // frame, twice when it was lost and cleared at once.
    if (field_.game().gameOver()) {
        field_.stopMusic();
        next = Scene::GameOver;
    }
    // A game that reaches its goal in the frame it is lost counts as cleared.
    if (field_.game().cleared()) {
        field_.stopMusic();
        next = Scene::Cleared;
    }
    return next;
}
