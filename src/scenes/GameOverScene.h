#pragma once
// The screen drawn over the frozen field when a game is lost.

#include "draw/Picture.h"
#include "field/PlayField.h"
#include "input/KeyCounters.h"
#include "scenes/Scene.h"

/// The game-over picture, centred in the window over the last field.
class GameOverScene {
public:
    /// Frames the scene shows before a fresh TurnLeft returns to the title.
    static constexpr int kWait = 90;

    /// The screen's own key counters.
    KeyCounters keys;
    /// Frames the scene has been shown.
    int frames = 0;
    /// "Data/gameover.png", centred in the window.
    Picture image;

    explicit GameOverScene(PlayField& field) : field_(field) {}

    /// Resets the frame count and keys, loads and centres the picture. Run at
    /// start-up and at every game start.
    void setUp();
    /// One frame: the field, the picture, the count, the keys; back to the
    /// title on a fresh TurnLeft from the 90th frame on.
    Scene run();

private:
    PlayField& field_;
};
