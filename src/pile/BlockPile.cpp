#include "pile/BlockPile.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "field/GridRows.h"
#include "field/IndexCheck.h"

namespace {

// Past this count a periodic counter goes back to 0, on its next step.
constexpr int kCounterWrap = 99999;
// Rows 0 and 1 are the bench, where a new piece waits.
constexpr int kBenchRows = 2;
// Taking this many blocks off the bench rows in one frame ends the game.
constexpr int kOverflowCount = 4;
// Any index value but -1 marks a cell as taken.
constexpr int kClaimed = 0;

}  // namespace

void BlockPile::setUp(FieldSize size) {
    vanishSound = platform::loadSound("Data/vanish.wav");
    squareSound = platform::loadSound("Data/square.mp3");
    frameCounter = 0;
    overflow = false;
    period = 2;
    columns_ = size.columns;
    rows_ = size.rows;
    index_.clear();
    blocks.clear();
    index_.assign(static_cast<std::size_t>(rows_), std::vector<int>(static_cast<std::size_t>(columns_), 0));
    lowestFree_.assign(static_cast<std::size_t>(columns_), -1);
    masksFit_ = PileMasks::fits(columns_, rows_);
    if (masksFit_) masks_.setUp(columns_, rows_);
    // No two blocks share a cell, so the pile never holds more blocks than
    // the field has cells: reserving that many keeps play free of allocation.
    blocks.reserve(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
    markedBlocks_.clear();
    markedBlocks_.reserve(blocks.capacity());
    indexedCells_.clear();
    indexedCells_.reserve(blocks.capacity());
    indexCurrent_ = false;
    settled_ = false;
}

int BlockPile::addBlocks(const LockedBlocks& landed) {
    if (landed.empty()) return 0;
    // The falling piece never looks at its own cells, so a pile block can fall
    // into one of them; when that piece locks, one of its blocks would share a
    // cell with the pile block. Each such block moves to the nearest free cell
    // above it in its column instead. In play that cell exists below the
    // bench rows: the pile blocks that fell into the piece left free cells at
    // the top of their stack, and no pile block is ever left in rows 0 and 1.
    // Looking below, and dropping a block when its column is full, only keep
    // the rule for hand-overs that play never makes.
    //
    // The blocks are placed bottom row first: when both blocks of a piece
    // column are pushed up, the lower one takes the lower free cell and the
    // upper one goes on above it, so the column keeps the piece's colour order.
    // Blocks of one row keep their list order, so of two blocks handed over
    // for one cell the earlier one keeps it. They are still appended to
    // `blocks` in list order, which is the order of arrival.
    rebuildIndex();
    const std::size_t count = landed.size();
    // An insertion sort by row, bottom first and stable: at most four
    // entries, and no temporary buffer on the heap.
    std::array<std::size_t, 4> order{};
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t k = i;
        for (; k > 0 && landed.blocks.at(order.at(k - 1)).row < landed.blocks.at(i).row; --k) {
            order.at(k) = order.at(k - 1);
        }
        order.at(k) = i;
    }

    std::array<Block, 4> placed{};
    std::array<bool, 4> kept{};
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = order.at(k);
        Block block = landed.blocks.at(i);
        const int row = freeRowNear(block.column, block.row);
        if (row < 0) {
            // The whole column is full, so the block has no cell it could take
            // without overlapping another. Play cannot get here (the bench
            // rows are emptied every frame); the block is dropped rather than
            // breaking the one-block-per-cell rule.
            continue;
        }
        block.row = row;
        // Claims the cell for the blocks placed after this one; the index
        // is rebuilt from `blocks` once they are all appended.
        index_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(block.column)) = kClaimed;
        indexCurrent_ = false;
        placed.at(i) = block;
        kept.at(i) = true;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (kept.at(i)) blocks.push_back(placed.at(i));
    }
    rebuildIndex();
    return 1;
}

int BlockPile::freeRowNear(int column, int row) const {
    const auto isFree = [this, column](int r) {
        return index_.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(column)) == -1;
    };
    if (isFree(row)) return row;
    for (int r = row - 1; r >= 0; --r) {
        if (isFree(r)) return r;
    }
    for (int r = row + 1; r < rows_; ++r) {
        if (isFree(r)) return r;
    }
    return -1;
}

int BlockPile::gravityStep() {
    const int t = frameCounter;
    frameCounter = t + 1;
    if (t % period != 0) return -1;

    rebuildIndex();
    // A step over the very cells of the last step that moved nothing moves
    // nothing either.
    if (settled_) {
        if (frameCounter > kCounterWrap) frameCounter = 0;
        return 0;
    }
    // A block drops when any cell below it in its column is free, that is
    // when the lowest free cell of its column lies below it. Every block is
    // judged against the pile as it stood before the step, so a block and
    // the one below it drop together and never meet.
    const std::size_t columnCount = lowestFree_.size();
    const bool masked = masksFit_ && masks_.fillColumns(blocks);
    for (std::size_t c = 0; c < columnCount; ++c) {
        if (masked) {
            lowestFree_[c] = masks_.lowestFree(static_cast<int>(c));
            continue;
        }
        int lowest = -1;
        for (int r = rows_ - 1; r >= 0; --r) {
            if (index_.at(static_cast<std::size_t>(r)).at(c) == -1) {
                lowest = r;
                break;
            }
        }
        lowestFree_[c] = lowest;
    }
    int moved = 0;
    for (std::size_t i = blocks.size(); i-- > 0;) {
        Block& block = blocks[i];
        const auto column = static_cast<std::size_t>(block.column);
        checkIndex(column, columnCount);
        const bool drops = lowestFree_[column] > block.row;
        block.row += drops;
        moved += drops;
    }
    // The blocks' cells are those `index_` was built from unless some moved.
    settled_ = moved == 0;
    if (frameCounter > kCounterWrap) frameCounter = 0;
    return moved;
}

bool BlockPile::removeTopRows() {
    const auto firstRemoved = std::remove_if(blocks.begin(), blocks.end(),
                                             [](const Block& block) { return block.row < kBenchRows; });
    const auto removed = blocks.end() - firstRemoved;
    blocks.erase(firstRemoved, blocks.end());
    if (removed >= kOverflowCount) overflow = true;
    return overflow;
}

void BlockPile::writeInto(CellGrid& cells) const {
    const GridRows lines(cells);
    for (const Block& block : blocks) {
        int& cell = lines.uniform ? lines.at(block.row, block.column)
                                  : cells.at(static_cast<std::size_t>(block.row)).at(static_cast<std::size_t>(block.column));
        cell = block.kind;
    }
}
