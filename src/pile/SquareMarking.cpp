#include <cstddef>

#include "pile/BlockPile.h"

namespace {

// The colour family of a kind: White for White and SquareWhite, Blue for Blue
// and SquareBlue, Empty for anything that is not a block colour.
int colourFamily(int kind) {
    if (kind == White || kind == SquareWhite) return White;
    if (kind == Blue || kind == SquareBlue) return Blue;
    return Empty;
}

}  // namespace

void BlockPile::markSquares() {
    rebuildIndex();
    // Each block is taken as the lower-right block of the 2 x 2 window that
    // reaches up and to the left from it, so every window is visited once.
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            const int base = index.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(c));
            if (base == -1) continue;
            const Block& baseBlock = blocks.at(static_cast<std::size_t>(base));
            if (baseBlock.row == 0 || baseBlock.column == 0) continue;

            const std::vector<int>& upperRow = index.at(static_cast<std::size_t>(r - 1));
            const std::vector<int>& lowerRow = index.at(static_cast<std::size_t>(r));
            const int above = upperRow.at(static_cast<std::size_t>(c));
            const int left = lowerRow.at(static_cast<std::size_t>(c - 1));
            const int aboveLeft = upperRow.at(static_cast<std::size_t>(c - 1));
            if (above == -1 || left == -1 || aboveLeft == -1) continue;

            const int family = colourFamily(baseBlock.kind);
            if (family == Empty) continue;
            const bool oneFamily = colourFamily(blocks.at(static_cast<std::size_t>(above)).kind) == family &&
                                   colourFamily(blocks.at(static_cast<std::size_t>(left)).kind) == family &&
                                   colourFamily(blocks.at(static_cast<std::size_t>(aboveLeft)).kind) == family;
            if (!oneFamily) continue;
            markWindow(base, above, left, aboveLeft);
        }
    }
}

void BlockPile::markWindow(int base, int above, int left, int aboveLeft) {
    bool changed = false;
    for (const int position : {base, above, left, aboveLeft}) {
        Block& block = blocks.at(static_cast<std::size_t>(position));
        if (block.kind == White) {
            block.kind = SquareWhite;
            changed = true;
        } else if (block.kind == Blue) {
            block.kind = SquareBlue;
            changed = true;
        }
    }
    // One sound per window that gained a mark; a window marked before stays
    // silent.
    if (changed) platform::playSound(squareSound, platform::kPlayOnce, 1);
}
