#pragma once
// One block of the falling piece or of the pile.

#include "rules/CellKind.h"

namespace rules {

/// A block: its kind and its cell. Copied by value.
struct Block {
    int kind = Empty;  ///< White or Blue, SquareWhite or SquareBlue once marked
    int column = 0;    ///< 0 = leftmost column
    int row = 0;       ///< 0 = top row

    constexpr bool operator==(const Block&) const = default;
};

}  // namespace rules
