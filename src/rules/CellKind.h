#pragma once
// What one field cell holds.

namespace rules {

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
/// The colour family of a block: White for White and SquareWhite, Blue for
/// Blue and SquareBlue; Empty for anything that is not a block.
constexpr CellKind colourFamily(int kind) {
    if (kind == White || kind == SquareWhite) return White;
    if (kind == Blue || kind == SquareBlue) return Blue;
    return Empty;
}
/// The kind a block of `kind` takes when its square is marked: White becomes
/// SquareWhite, Blue SquareBlue; anything else stays as it is.
constexpr CellKind markedKind(int kind) {
    if (kind == White) return SquareWhite;
    if (kind == Blue) return SquareBlue;
    return static_cast<CellKind>(kind);
}

}  // namespace rules
