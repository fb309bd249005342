// The checks of one frame's state alone: where the blocks are and what the
// counters hold.

#include "Placement.h"

#include <array>
#include <cstddef>
#include <vector>

#include "FieldBounds.h"

namespace soak {

namespace {

bool inside(const Block& block) {
    return block.column >= 0 && block.column < kColumns && block.row >= 0 && block.row < kRows;
}

std::string where(const Block& block) {
    return "(column " + std::to_string(block.column) + ", row " + std::to_string(block.row) + ")";
}

}  // namespace

// Returns at the first rule broken, so each check may rely on those before it. The order matters
// most for the cell index, which is used only after `inside` has accepted the block.
std::string checkPlacement(const FallingBlock& field) {
    const std::vector<Block>& blocks = field.pile.blocks;
    // More blocks than cells cannot all lie inside without sharing a cell; the count alone is the
    // clearer message.
    if (blocks.size() > static_cast<std::size_t>(kColumns * kRows)) {
        return "the pile holds " + std::to_string(blocks.size()) + " blocks, more than the field's cells";
    }
    std::array<bool, kColumns * kRows> taken{};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        if (!inside(block)) return "pile block " + std::to_string(i) + " lies outside the field at " + where(block);
        if (block.row < kBenchRows) return "pile block " + std::to_string(i) + " was left in the bench rows at " + where(block);
        // The pile may hold the whole range of kinds from White to SquareBlue, whereas the piece
        // further down is limited to White and Blue.
        if (block.kind < White || block.kind > SquareBlue) {
            return "pile block " + std::to_string(i) + " has kind " + std::to_string(block.kind);
        }
        // Cells are numbered row by row: row 2, column 3 is 2 * kColumns + 3. The reference lets
        // the same lookup test the cell and then mark it.
        bool& cell = taken[static_cast<std::size_t>(block.row * kColumns + block.column)];
        if (cell) return "two pile blocks share the cell " + where(block);
        cell = true;
    }

    const FallingPiece& piece = field.piece;
    // The position is the piece's low corner, and the limit of size minus 2 leaves room for a
    // second column and row.
    if (piece.column < 0 || piece.column > kColumns - 2 || piece.row < 0 || piece.row > kRows - 2) {
        return "the piece stands outside the field at (column " + std::to_string(piece.column) + ", row " +
               std::to_string(piece.row) + ")";
    }
    if (piece.blocks.size() != 4) return "the piece has " + std::to_string(piece.blocks.size()) + " blocks";
    // The blocks carry positions of their own, so a valid corner does not prove that they are
    // inside.
    for (const Block& block : piece.blocks) {
        if (!inside(block)) return "a piece block lies outside the field at " + where(block);
        if (block.kind != White && block.kind != Blue) return "a piece block has kind " + std::to_string(block.kind);
    }
    return "";
}

std::string checkCounters(const PlayCounters& counters) {
    // The size comes first because the named counters below are read by index.
    if (counters.size() != PlayCounter::count) return "there are " + std::to_string(counters.size()) + " counters";
    for (std::size_t i = 0; i < counters.size(); ++i) {
        if (counters[i] < 0 || counters[i] > 999) {
            return "counter " + std::to_string(i) + " is " + std::to_string(counters[i]) + ", outside 0 to 999";
        }
    }
    // These two must keep their exact values; a change to another number within 0 to 999 would
    // pass the range check.
    if (counters[PlayCounter::timeLimit] != 50 || counters[PlayCounter::distanceGoal] != 400) {
        return "the time limit or the distance goal changed";
    }
    return "";
}

}  // namespace soak
