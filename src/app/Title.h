#pragma once
// The title screen: one picture and the keys that start a game.

#include "app/KeyCounters.h"
#include "draw/DrawableGroup.h"
#include "draw/GraphForm.h"

/// The title screen; its only member is `image`, drawn at (0, 0).
class Title : public DrawableGroup {
public:
    /// The title's own key counters; reset once at start-up, never again.
    KeyCounters keys;
    /// "Data/title.png" at (0, 0).
    GraphForm image;

    /// Resets `keys`, loads the picture and makes it the only member. Run once.
    void setUp();
    /// Whether the last `keys.update()` saw a fresh Z press.
    bool zPressed() const;
};
