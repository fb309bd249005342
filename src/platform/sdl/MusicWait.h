#pragma once
// A game's start held until its music is in, in the page.

#include <optional>

#include "platform/GameKeys.h"

namespace platform::sdl {

/// In the page the music downloads while the title shows. A frame due on a
/// menu screen with TurnLeft held (Z, Return or a controller's Start: on the
/// title it starts a game) waits while the music is still coming, keeping
/// the keys it was to run with, and runs with those keys once the music is
/// in or its download has failed. The frames and their keys, and so the
/// recording, stay what they would have been; only the time the frame runs
/// changes. While the music comes, a frame's keys are read once, when it is
/// due, and it runs with those. Where the music is never awaited (the
/// desktop, the tools) nothing is held or kept.
class MusicWait {
public:
    /// The music is coming from now on (downloading).
    void expect() { coming_ = true; }
    /// Whether the music is still awaited.
    bool coming() const { return coming_; }
    /// The music is in, or will never come: a held frame may run. True when
    /// one was held.
    bool arrived();
    /// Whether a frame waits for the music.
    bool holding() const { return coming_ && held_; }
    /// Called when a frame is due, with the keys read for it and whether it
    /// runs on a menu screen: true holds it. While the music comes the keys
    /// are kept for the frame (`takeKeys`), held or not.
    bool holds(const GameKeys& keys, bool menuScreen);
    /// The keys kept for the frame about to run, once (none while it is
    /// held); none when nothing was kept: the frame reads its keys then.
    std::optional<GameKeys> takeKeys();

private:
    bool coming_ = false;
    bool held_ = false;
    std::optional<GameKeys> kept_;
};

}  // namespace platform::sdl
