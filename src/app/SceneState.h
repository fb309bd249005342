#pragma once
// Which scene the frame loop runs.

/// The loop's scene selector; the program starts on the title.
enum SceneState : int {
    TitleScene = 0,     ///< the title picture; waits for Z
    PlayScene = 1,      ///< a game is being played
    GameOverScene = 2,  ///< the game was lost; the last field stays visible under the game-over picture
    ClearedScene = 3,   ///< the game was won; notification, then the cleared picture
};
