#include <cstddef>

#include "pile/BlockPile.h"

bool BlockPile::columnHasMarked(int column) const {
    for (const Block& block : blocks) {
        if (block.column == column && isMarked(block.kind)) return true;
    }
    return false;
}

int BlockPile::eraseAtLine(int column) {
    rebuildIndex();
    // A group of marked columns vanishes only when the line stands on its
    // right edge; the last column has nothing to its right.
    if (column != columns_ - 1 && columnHasMarked(column + 1)) return 0;

    int erased = 0;
    // Walks left through adjacent columns that hold marks; the first column
    // without marks ends the group. The walk stops at column 0 and never
    // wraps to the last column.
    for (int k = column; k >= 0; --k) {
        const auto c = static_cast<std::size_t>(k);
        bool found = false;
        for (int r = 0; r < rows_; ++r) {
            const int position = index_.at(static_cast<std::size_t>(r)).at(c);
            if (position == -1) continue;
            if (!isMarked(blocks.at(static_cast<std::size_t>(position)).kind)) continue;
            blocks.erase(blocks.begin() + position);
            rebuildIndex();
            ++erased;
            found = true;
        }
        if (!found) break;
    }
    if (erased > 0) platform::playSound(vanishSound, platform::PlayMode::Once);
    return erased;
}
