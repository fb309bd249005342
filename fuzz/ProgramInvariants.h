#pragma once
// Cheap checks of the whole program's state after a frame, for the
// whole-game fuzzer.

#include "program/Program.h"

namespace fuzz {

/// Aborts unless, after a frame: the scene is one of the four and agrees
/// with the field's flags; the cell grid has the field's size and holds only
/// cell kinds; every pile block is a block inside the field below the bench
/// rows, no two in one cell; the piece is four white or blue blocks inside
/// the field; the counters stay within 0 to 999 with their fixed limits; the
/// Timeline stands on a column of the field. Once `fieldDrawn` (any frame
/// outside the title drew the field, and nothing moves it on the title),
/// also that the cell grid and its pictures are those of the piece, the pile
/// and the Timeline.
void checkProgram(const Program& program, bool fieldDrawn);

}  // namespace fuzz
