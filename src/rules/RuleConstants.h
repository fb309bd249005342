#pragma once
// Every number the rules of play are made of, in one place. Tests and tools
// that need one include this file instead of repeating it.

#include "core/Beat.h"

namespace rules {

/// The field the game is played on, in cells.
inline constexpr int kFieldColumns = 16;
inline constexpr int kFieldRows = 12;
/// The smallest field a game can start on: a new piece starts at column
/// columns / 2 and is two cells wide, and the two bench rows always exist.
inline constexpr int kMinColumns = 3;
inline constexpr int kMinRows = 2;
/// The largest field the fixed-size grids hold.
inline constexpr int kMaxColumns = 32;
inline constexpr int kMaxRows = 32;
/// Rows 0 and 1 are the bench, where a new piece waits.
inline constexpr int kBenchRows = 2;

/// Frames per row of the normal fall of every piece.
inline constexpr int kFallInterval = 20;
/// Updates a new piece waits in the bench before its normal fall may begin;
/// also the rest a piece still in row 0 gets before it locks.
inline constexpr int kBenchWait = 115;
/// Updates a piece below row 0 rests before it locks.
inline constexpr int kLockDelay = 20;
/// A fast-dropped piece falls one row every this many updates.
inline constexpr int kFastFallPeriod = 2;
/// Hold count from which a held Left or Right repeats, and the repeat period.
inline constexpr int kRepeatStart = 10;
inline constexpr int kRepeatPeriod = 3;

/// Frames between two gravity steps of the pile.
inline constexpr int kGravityPeriod = 2;
/// Frames between two moves of the Timeline: one beat.
inline constexpr int kTimelinePeriod = kFramesPerBeat;
/// Past this count a periodic frame counter goes back to 0, on its next step.
inline constexpr int kCounterWrap = 99999;
/// Taking this many blocks off the bench rows in one frame ends the game.
inline constexpr int kOverflowCount = 4;

/// Sweeps a game allows, and the distance that clears it.
inline constexpr int kTimeLimit = 50;
inline constexpr int kDistanceGoal = 400;

}  // namespace rules
