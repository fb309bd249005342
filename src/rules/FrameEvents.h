#pragma once
// What happened in one frame of play, for the sound, the pictures and
// everything else that follows the game without steering it.

#include <cstdint>

#include "rules/CellMask.h"

namespace rules {

/// How a game ended.
enum class Ending : std::uint8_t {
    None,      ///< the game has not ended
    Overflow,  ///< the pile reached the top: four or more blocks left the bench rows at once
    TimeUp,    ///< the last sweep ran out
    Cleared,   ///< the distance goal was reached (also when the game was lost in the same frame)
};

/// The events of one game step, in the order they happen within the step:
/// a piece locks, then squares are marked, then blocks are erased at the
/// Timeline, then a sweep ends, then the game may end. The first three are
/// heard as one sound each: the landing sound, the square sound once per
/// marked square, the vanishing sound. A frame in which the rules did not
/// run has the events of a default FrameEvents: nothing happened.
struct FrameEvents {
    /// This step was the first of a game just started.
    bool gameStarted = false;
    /// The falling piece locked and a new one was spawned.
    bool pieceLocked = false;
    /// 2 x 2 squares that gained marks (each plays the square sound).
    int squaresMarked = 0;
    /// Blocks the Timeline erased.
    int blocksErased = 0;
    /// The cells those blocks stood in (blocksErased of them).
    CellMask erasedCells;
    /// A sweep ended and the counters took its figures.
    bool sweepEnded = false;
    /// How the game ended, in the step that ended it; None in every other.
    Ending ending = Ending::None;
};

}  // namespace rules
