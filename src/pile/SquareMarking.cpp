#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "field/IndexCheck.h"
#include "pile/BlockPile.h"

namespace {

// The colour family of each kind: White for White and SquareWhite, Blue for
// Blue and SquareBlue, Empty for anything that is not a block colour.
constexpr int kFamilies[kCellKindCount] = {Empty, Empty, White, Blue, White, Blue, Empty};

int colourFamily(int kind) {
    if (kind < 0 || kind >= kCellKindCount) return Empty;
    return kFamilies[kind];
}

}  // namespace

void BlockPile::markSquares() {
    rebuildIndex();
    // After a pass every window of one colour family is marked, so a second
    // pass over the same blocks would change nothing and play nothing: a
    // pile equal to the one the last pass left is not scanned again.
    static_assert(std::has_unique_object_representations_v<Block>);
    if (markedBlocks_.size() == blocks.size() &&
        std::memcmp(markedBlocks_.data(), blocks.data(), blocks.size() * sizeof(Block)) == 0) {
        return;
    }
    if (!markSquaresByMasks()) markSquaresByIndex();
    markedBlocks_.assign(blocks.begin(), blocks.end());
}

bool BlockPile::markSquaresByMasks() {
    if (!masksFit_ || !masks_.fillRows(blocks)) return false;
    // The windows in the order of the cell scan below, skipping those with
    // nothing left to mark (marking them would change nothing and stay
    // silent). Windows marked earlier in the scan are seen as they are then.
    for (int r = 1; r < rows_; ++r) {
        std::uint64_t windows = masks_.windowsToMark(r);
        if (windows == 0) continue;
        const std::vector<int>& upper = index_.at(static_cast<std::size_t>(r - 1));
        const std::vector<int>& lower = index_.at(static_cast<std::size_t>(r));
        for (; windows != 0; windows &= windows - 1) {
            const auto c = static_cast<std::size_t>(std::countr_zero(windows));
            markWindow(lower.at(c), upper.at(c), lower.at(c - 1), upper.at(c - 1));
        }
    }
    return true;
}

void BlockPile::markSquaresByIndex() {
    // Each block is taken as the lower-right block of the 2 x 2 window that
    // reaches up and to the left from it, so every window is visited once.
    // A block in row 0 or column 0 has no such window. The windows are
    // visited row by row from the top, each row from the left.
    const std::size_t columnCount = columns_ > 0 ? static_cast<std::size_t>(columns_) : 0;
    for (int r = 1; r < rows_; ++r) {
        const std::vector<int>& upperRow = index_.at(static_cast<std::size_t>(r - 1));
        const std::vector<int>& lowerRow = index_.at(static_cast<std::size_t>(r));
        if (columnCount > upperRow.size() || columnCount > lowerRow.size()) throwIndexOutOfRange();
        const int* upper = upperRow.data();
        const int* lower = lowerRow.data();
        for (std::size_t c = 1; c < columnCount; ++c) {
            const int base = lower[c];
            if (base == -1) continue;
            const int above = upper[c];
            const int left = lower[c - 1];
            const int aboveLeft = upper[c - 1];
            if (above == -1 || left == -1 || aboveLeft == -1) continue;

            // Positions in `index` always lie inside `blocks`: it was just
            // rebuilt, and marking changes kinds only.
            const Block* block = blocks.data();
            const int family = colourFamily(block[base].kind);
            if (family == Empty) continue;
            const bool oneFamily = colourFamily(block[above].kind) == family &&
                                   colourFamily(block[left].kind) == family &&
                                   colourFamily(block[aboveLeft].kind) == family;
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
    if (changed) platform::playSound(squareSound, platform::PlayMode::Once);
}
