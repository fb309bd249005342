#pragma once
// One block of the falling piece or of the pile.

#include <cstdint>

#include "field/CellKind.h"

/// A block: its kind and its cell. Copied by value.
struct Block {
    std::int32_t kind = Empty;  ///< White or Blue, SquareWhite or SquareBlue once marked
    std::int32_t column = 0;    ///< 0 = leftmost column
    std::int32_t row = 0;       ///< 0 = top row
};
