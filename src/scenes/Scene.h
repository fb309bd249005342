#pragma once
// Which scene the frame loop runs.

/// The program's scenes; it starts on the title. The numbers are the ones
/// replays report.
enum class Scene : int {
    Title = 0,     ///< the title picture; waits for a confirming key
    Play = 1,      ///< a game is being played
    GameOver = 2,  ///< the game was lost; the last field stays visible under the game-over picture
    Cleared = 3,   ///< the game was won; notification, then the cleared picture
};
