#pragma once
// The objects of a game that live for the whole run, the start of a game,
// and the work of the play, game-over and cleared scenes.

#include <vector>

#include "app/Cleared.h"
#include "app/GameOver.h"
#include "app/SceneState.h"
#include "field/FallingBlock.h"
#include "field/FieldGeometry.h"
#include "platform/Kit.h"

/// The two end screens, the cell pictures and the play field, and every
/// scene change after the title.
class GameSetup {
public:
    /// The field the game is played on: 16 x 12 cells from (20, 110).
    static constexpr FieldSize kFieldSize{16, 12};
    static constexpr Point kFieldOrigin{20, 110};
    /// Frames of the game-over scene before a fresh Z returns to the title.
    static constexpr int kGameOverWait = 90;
    /// Frames of the cleared picture before a fresh Z returns to the title.
    static constexpr int kClearedWait = 180;

    GameOver gameOver;
    Cleared cleared;
    /// The seven cell pictures in CellKind order, loaded once at start-up.
    std::vector<platform::GraphicHandle> fieldImages;
    FallingBlock fallingBlock;

    /// Sets up the end screens, loads the cell pictures, prepares the field
    /// and releases every sound so that the title is silent.
    void setUpAtStart();
    /// Starts a game: `scene` becomes PlayScene and everything of the field
    /// and the end screens is set up anew, the music starting.
    void startGame(SceneState& scene);
    /// One frame of play; ends the game into the game-over or cleared scene.
    void playScene(SceneState& scene);
    /// One frame of the game-over scene; a fresh Z from its 90th frame on
    /// returns to the title.
    void gameOverScene(SceneState& scene);
    /// One frame of the cleared scene; a fresh Z once the cleared picture has
    /// been shown for 180 frames returns to the title.
    void clearedScene(SceneState& scene);

private:
    void initializeField();
};
