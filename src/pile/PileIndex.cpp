// The pile's index: which block lies in each cell, built from the blocks.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "field/GridRows.h"
#include "pile/BlockPile.h"

namespace {

// A block's cell as one number: its column and row as they lie in memory.
std::uint64_t cellOf(const Block& block) {
    static_assert(offsetof(Block, row) == offsetof(Block, column) + sizeof(Block::column));
    std::uint64_t cell = 0;
    std::memcpy(&cell, &block.column, sizeof cell);
    return cell;
}

// Sets every entry of `line` to -1, four at a time: a row of the field is a
// few vector stores, where a call of memset per row would cost more.
void clearLine(std::vector<int>& line) {
    static constexpr int kFree[4] = {-1, -1, -1, -1};
    int* cell = line.data();
    const std::size_t count = line.size();
    std::size_t c = 0;
    for (; c + 4 <= count; c += 4) std::memcpy(cell + c, kFree, sizeof kFree);
    for (; c < count; ++c) cell[c] = -1;
}

}  // namespace

bool BlockPile::indexIsCurrent() const {
    if (!indexCurrent_ || indexedCells_.size() != blocks.size()) return false;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (cellOf(blocks[i]) != indexedCells_[i]) return false;
    }
    return true;
}

void BlockPile::rebuildIndex() {
    if (indexIsCurrent()) return;
    indexCurrent_ = false;
    settled_ = false;
    for (std::vector<int>& line : index_) clearLine(line);
    const GridRows lines(index_);
    indexedCells_.clear();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        int& cell = lines.uniform ? lines.at(block.row, block.column)
                                  : index_.at(static_cast<std::size_t>(block.row)).at(static_cast<std::size_t>(block.column));
        cell = static_cast<int>(i);
        indexedCells_.push_back(cellOf(block));
    }
    indexCurrent_ = true;
}
