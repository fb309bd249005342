#pragma once
// The buttons a touch screen taps for what is not a game key: on the title
// "Settings" and "Best game" along the bottom strip, in play a pause button
// in the top-right corner. They show once the player plays by touch
// (platform::touchScreen) and never under classic screens: then a tap on
// the title is TurnLeft everywhere, and play has no pause button. The
// shell's own screens (pause, settings, watching) take taps anywhere and
// find what was tapped themselves.

#include <cstdint>

#include "draw/Geometry.h"
#include "platform/TouchGestures.h"
#include "program/Program.h"

/// Draws the buttons of the scene shown and tells the machine where taps
/// go to the shell.
class TouchButtons final : public ScreenAdditions {
public:
    /// What a tap chose (a platform::KeyPress's `target`).
    enum Target : std::uint8_t {
        kNone = 0,
        kSettings,   ///< the title's "Settings": as S
        kWatchBest,  ///< the title's "Best game": as W
        kPause,      ///< play's pause button: as P
        kScreen,     ///< anywhere on a screen of the shell's own
    };

    /// The title's and play's buttons where `program` shows them.
    void afterScene(const Program& program) override;

    /// Where taps go to the shell now: the buttons of `scene` while the game
    /// runs its frames, the whole screen on a screen of the shell's
    /// (`shellScreen`), nowhere else. Tells the machine only of a change.
    void aim(Scene scene, bool shellScreen);

    /// The rectangle a button is drawn in and the larger one a tap finds it in.
    struct Button {
        Target target;
        const char* label;
        ScreenRect drawn;
        platform::TouchTarget touched;
    };

private:
    bool shows(Scene scene) const;

    const Button* aimed_ = nullptr;
    int aimedCount_ = -1;
};
