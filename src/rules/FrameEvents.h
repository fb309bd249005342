#pragma once
// What happened in one frame of play, for the sound and the pictures.

namespace rules {

/// The events of one game step, in the order they happen within the step:
/// a piece locks, then squares are marked, then blocks are erased at the
/// Timeline. Each is heard as one sound: the landing sound, the square sound
/// once per marked square, the vanishing sound.
struct FrameEvents {
    /// The falling piece locked and a new one was spawned.
    bool pieceLocked = false;
    /// 2 x 2 squares that gained marks (each plays the square sound).
    int squaresMarked = 0;
    /// Blocks the Timeline erased.
    int blocksErased = 0;
    /// A sweep ended and the counters took its figures.
    bool sweepEnded = false;
};

}  // namespace rules
