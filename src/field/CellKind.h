#pragma once
// What one field cell holds, and the grids of the field.

#include <vector>

/// The value of one field cell. The same number indexes the list of seven
/// cell pictures, so the pictures are loaded in this order.
enum CellKind : int {
    Empty = 0,         ///< no block
    Bench = 1,         ///< a cell of the two top rows, where a new piece waits
    White = 2,         ///< white block
    Blue = 3,          ///< blue block
    SquareWhite = 4,   ///< white block of a marked square
    SquareBlue = 5,    ///< blue block of a marked square
    TimelineMark = 6,  ///< a cell the Timeline crosses (display only)
};

/// Number of cell kinds, and so of cell pictures the field needs.
inline constexpr int kCellKindCount = 7;

/// Kinds 2 to 5 are blocks: they stop the falling piece. Anything else is
/// free space for it.
constexpr bool isBlock(int kind) { return kind >= White && kind <= SquareBlue; }
/// Kinds 4 and 5: blocks of a marked square, which the Timeline erases.
constexpr bool isMarked(int kind) { return kind == SquareWhite || kind == SquareBlue; }

/// A grid of the field, `rows` rows of `columns` ints, indexed [row][column];
/// row 0 is the top row, rows 0 and 1 are the bench.
using CellGrid = std::vector<std::vector<int>>;
