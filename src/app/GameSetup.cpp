#include "app/GameSetup.h"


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

void GameSetup::setUpAtStart() {
    gameOver.setUp();
    cleared.setUp();
    for (const char* file : kFieldImageFiles) fieldImages.push_back(platform::loadImage(file));
    initializeField();
    // The title is silent: this also releases the music the field just started.
    platform::deleteAllSounds();
}

void GameSetup::startGame(SceneState& scene) {
    scene = PlayScene;
    gameOver.setUp();
    cleared.setUp();
    initializeField();
}

void GameSetup::initializeField() {
    fallingBlock.initialize(kFieldSize, kFieldOrigin, fieldImages);
    fallingBlock.background = platform::loadImage("Data/gameBackGraph.jpg");
    fallingBlock.showBackground = true;
}

void GameSetup::playScene(SceneState& scene) {
    fallingBlock.update();
    fallingBlock.draw();
    if (fallingBlock.gameOver) {
        platform::stopSound(fallingBlock.bgm);
        scene = GameOverScene;
    }
    // A game that reaches its goal in the frame it is lost counts as cleared.
    if (fallingBlock.cleared) {
        platform::stopSound(fallingBlock.bgm);
        scene = ClearedScene;
    }
}

void GameSetup::gameOverScene(SceneState& scene) {
    fallingBlock.draw();
    gameOver.draw();
    gameOver.frames += 1;
    gameOver.keys.update();
    if (gameOver.keys[platform::GameKey::TurnLeft] == 1 && gameOver.frames >= kGameOverWait) scene = TitleScene;
}

void GameSetup::clearedScene(SceneState& scene) {
    fallingBlock.draw();
    cleared.draw();
    cleared.keys.update();
    if (cleared.keys[platform::GameKey::TurnLeft] == 1 && cleared.clearFrames >= kClearedWait) scene = TitleScene;
}
