#pragma once
// The screen drawn when a game is won: a notification over the field, then
// the cleared picture.

#include "app/KeyCounters.h"
#include "draw/DrawableGroup.h"
#include "draw/GraphForm.h"

/// Shows `notice` for 180 frames, then `image` (its only member).
class Cleared : public DrawableGroup {
public:
    /// Frames the notification lasts.
    static constexpr int kNoticeLength = 180;

    /// The screen's own key counters.
    KeyCounters keys;
    /// Frames the notification has been shown; stops at 180.
    int noticeFrames = 0;
    /// Frames the cleared picture has been shown.
    int clearFrames = 0;
    /// "Data/clear.jpg" at (0, 0).
    GraphForm image;
    /// "Data/clearNotification.png", centred in the window; not a member.
    GraphForm notice;

    /// Resets the counters and keys, loads both pictures and makes `image`
    /// the only member. Run at start-up and every game start.
    void setUp();
    /// Draws the notification or the cleared picture and advances the
    /// counters; called once in every frame of the cleared scene.
    void draw() override;
};
