#pragma once
// Cheap checks of the whole program's state after a frame, for the
// whole-game fuzzer.

#include "program/Program.h"

namespace fuzz {

/// Aborts unless, after a frame: the scene is one of the four and agrees
/// with the game's flags; the cell grid has the field's size and holds only
/// cell kinds; the pile is laid out for the field, every pile block is a
/// block below the bench rows and its count and list of arrivals agree with
/// its cells; the piece is four white or blue blocks inside the field; the
/// counters stay within 0 to 999 with their fixed limits; the Timeline
/// stands on a column of the field. Once `fieldDrawn` (any frame outside the
/// title stepped and drew the field, and nothing moves it on the title),
/// also that the cell grid is that of the piece, the pile and the Timeline,
/// and every cell's sprite shows its kind's picture.
void checkProgram(const Program& program, bool fieldDrawn);
/// Aborts unless the pile's list of arrivals names each of its blocks once
/// (the soak's check, which it makes after every frame). It sorts the pile,
/// which would take most of a run's time after every frame: the fuzzer
/// makes it whenever the pile's count changed.
void checkPileList(const Program& program);

}  // namespace fuzz
