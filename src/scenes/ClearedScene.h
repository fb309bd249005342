#pragma once
// The screen drawn when a game is won: a notification over the field, then
// the cleared picture.

#include "draw/Picture.h"
#include "field/PlayField.h"
#include "input/KeyCounters.h"
#include "scenes/Scene.h"

/// Shows `notice` over the field for 180 frames, then `image`.
class ClearedScene {
public:
    /// Frames the notification lasts.
    static constexpr int kNoticeLength = 180;
    /// Frames of the cleared picture before a fresh TurnLeft returns to the title.
    static constexpr int kWait = 180;

    /// The screen's own key counters.
    KeyCounters keys;
    /// Frames the notification has been shown; stops at 180.
    int noticeFrames = 0;
    /// Frames the cleared picture has been shown.
    int clearFrames = 0;
    /// "Data/clear.jpg" at (0, 0).
    Picture image;
    /// "Data/clearNotification.png", centred in the window.
    Picture notice;

    explicit ClearedScene(PlayField& field) : field_(field) {}

    /// Resets the counters and keys and loads both pictures. Run at start-up
    /// and at every game start.
    void setUp();
    /// One frame: the field, then the notification or the cleared picture,
    /// the counters, the keys; back to the title on a fresh TurnLeft once the
    /// cleared picture has been shown for 180 frames.
    Scene run();

private:
    /// Draws the notification or the cleared picture and advances the counters.
    void drawScreen();

    PlayField& field_;
};
