#pragma once
// The title screen: one picture, and the key that starts a game.

#include "draw/DrawableGroup.h"
#include "draw/Picture.h"
#include "input/KeyCounters.h"

/// The title screen; its only member is `image`, drawn at (0, 0).
class TitleScene : public DrawableGroup {
public:
    /// The title's own key counters; reset once at start-up, never again.
    KeyCounters keys;
    /// "Data/title.png" at (0, 0).
    Picture image;

    /// Resets `keys`, loads the picture and makes it the only member. Run once,
    /// at start-up: the title's keys are never reset again.
    void setUp();
    /// One frame: draws the title, then reads the keys. True when a fresh
    /// TurnLeft press asks for a game.
    bool run();
};
