#pragma once
// The screen drawn over the frozen field when a game is lost.

#include "app/KeyCounters.h"
#include "draw/DrawableGroup.h"
#include "draw/GraphForm.h"

/// The game-over picture, centred in the window; its only member is `image`.
class GameOver : public DrawableGroup {
public:
    /// The screen's own key counters.
    KeyCounters keys;
    /// Frames the game-over scene has been shown; counted by the scene.
    int frames = 0;
    /// "Data/gameover.png", centred in the window.
    GraphForm image;

    /// Resets the frame count and keys, loads and centres the picture and
    /// makes it the screen's only member. Run at start-up and every game start.
    void setUp();
};
