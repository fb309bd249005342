#pragma once
// The colours of the game's texts, each written once.

#include "platform/Kit.h"

namespace palette {

/// Plain white: the status panel's labels and figures, and any text not
/// given a colour of its own.
inline platform::Colour plain() { return platform::makeColor(255, 255, 255); }
/// Yellow, for what stands out: the panel's running figures, the heading
/// and the chosen line of the shell's screens, how a game ended, a new best,
/// notices.
inline platform::Colour highlight() { return platform::makeColor(255, 242, 0); }
/// The body of the shell's screens and the records' line on the title.
inline platform::Colour body() { return platform::makeColor(230, 236, 255); }
/// Hints: the keys a screen takes, a best distance not beaten.
inline platform::Colour hint() { return platform::makeColor(160, 176, 210); }
/// The figures of a finished game on its end screen.
inline platform::Colour figures() { return platform::makeColor(236, 240, 255); }
/// The status panel's legend: softer than the labels' white, and still 7:1
/// or more on the panel's plate.
inline platform::Colour legend() { return platform::makeColor(196, 208, 246); }

}  // namespace palette
