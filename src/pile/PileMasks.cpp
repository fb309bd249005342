/*
 * Turns a list of blocks into 64-bit masks, so that whole rows and columns are tested with a few
 * shifts instead of cell by cell. The row masks serve the search for 2 x 2 windows, the column
 * masks the search for a free cell. Each fill clears and rebuilds its own set alone, so an answer
 * is as fresh as the last fill of that set.
 */
#include "pile/PileMasks.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "field/CellKind.h"

namespace {

std::uint64_t bitIf(bool condition, int bit) { return static_cast<std::uint64_t>(condition) << bit; }

bool inside(const Block& block, int columns, int rows) {
    // As unsigned, a negative number becomes huge: column -1 turns into 4294967295 and fails the
    // one comparison. This also keeps the later shifts below 64.
    return static_cast<unsigned>(block.column) < static_cast<unsigned>(columns) &&
           static_cast<unsigned>(block.row) < static_cast<unsigned>(rows);
}

}  // namespace

void PileMasks::setUp(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    const auto rowCount = static_cast<std::size_t>(rows);
    white_.assign(rowCount, 0);
    blue_.assign(rowCount, 0);
    unmarked_.assign(rowCount, 0);
    taken_.assign(rowCount, 0);
    columnTaken_.assign(static_cast<std::size_t>(columns), 0);
}

bool PileMasks::fillRows(const std::vector<Block>& blocks) {
    std::fill(white_.begin(), white_.end(), 0);
    std::fill(blue_.begin(), blue_.end(), 0);
    std::fill(unmarked_.begin(), unmarked_.end(), 0);
    std::fill(taken_.begin(), taken_.end(), 0);
    // No branch depends on the blocks' colours: the scan costs the same
    // whatever the pile looks like.
    std::uint64_t shared = 0;
    for (const Block& block : blocks) {
        if (!inside(block, columns_, rows_)) return false;
        const auto row = static_cast<std::size_t>(block.row);
        const int kind = block.kind;
        const std::uint64_t cell = std::uint64_t{1} << block.column;
        // A second block in a cell finds its bit already taken; the result is read once, after the
        // loop.
        shared |= taken_[row] & cell;
        taken_[row] |= cell;
        white_[row] |= bitIf(kind == White || kind == SquareWhite, block.column);
        blue_[row] |= bitIf(kind == Blue || kind == SquareBlue, block.column);
        unmarked_[row] |= bitIf(kind == White || kind == Blue, block.column);
    }
    return shared == 0;
}

bool PileMasks::fillColumns(const std::vector<Block>& blocks) {
    std::fill(columnTaken_.begin(), columnTaken_.end(), 0);
    for (const Block& block : blocks) {
        if (!inside(block, columns_, rows_)) return false;
        columnTaken_[static_cast<std::size_t>(block.column)] |= std::uint64_t{1} << block.row;
    }
    return true;
}

std::uint64_t PileMasks::windowsToMark(int row) const {
    const auto lower = static_cast<std::size_t>(row);
    const std::size_t upper = lower - 1;
    // A column pair of one family in both rows: bits c and c - 1 of the
    // rows' common mask.
    const std::uint64_t white = white_[lower] & white_[upper];
    const std::uint64_t blue = blue_[lower] & blue_[upper];
    const std::uint64_t unmarked = unmarked_[lower] | unmarked_[upper];
    // Bit c survives when columns c and c - 1 are both set: 0110 & 1100 leaves 0100, the window of
    // columns 1 and 2. Bit 0 is never set, so c - 1 is a valid column.
    return ((white & (white << 1)) | (blue & (blue << 1))) & (unmarked | (unmarked << 1));
}

int PileMasks::lowestFree(int column) const {
    // Shifting a 64-bit value by 64 is undefined, so a full-height field gets its mask directly.
    const std::uint64_t field = rows_ == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << rows_) - 1;
    const std::uint64_t free = ~columnTaken_[static_cast<std::size_t>(column)] & field;
    // Rows count downwards, so the lowest free cell is the highest set bit: with 10 rows and rows
    // 8 and 9 taken, 56 leading zeros give row 7.
    return free == 0 ? -1 : 63 - std::countl_zero(free);
}
