// The checks of one frame's state alone: where the blocks are and what the
// counters hold.

#include "Placement.h"

#include <array>
#include <cstddef>

#include "rules/RuleConstants.h"

namespace soak {

namespace {

using rules::kBenchRows;
constexpr int kColumns = rules::kFieldColumns;
constexpr int kRows = rules::kFieldRows;

// Callers run this before using a block's row and column as an array index.
bool inside(const rules::Block& block) {
    return block.column >= 0 && block.column < kColumns && block.row >= 0 && block.row < kRows;
}

// Takes the column first, while Pile::kindAt takes the row first.
std::string where(int column, int row) {
    return "(column " + std::to_string(column) + ", row " + std::to_string(row) + ")";
}
std::string where(const rules::Block& block) { return where(block.column, block.row); }

// Every cell of the pile's grid: a block's kind below the bench rows, Empty
// everywhere else; how many blocks there are.
std::string checkPileCells(const rules::Pile& pile, std::size_t& blocks) {
    // Set back to zero here, and only a full count when the result is "": a failure returns in the
    // middle of the walk.
    blocks = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int kind = pile.kindAt(row, column);
            if (kind == rules::Empty) continue;
            if (!rules::isBlock(kind)) {
                return "the pile's cell " + where(column, row) + " holds kind " + std::to_string(kind);
            }
            if (row < kBenchRows) return "a pile block was left in the bench rows at " + where(column, row);
            ++blocks;
        }
    }
    return "";
}

}  // namespace

std::string checkPlacement(const rules::Game& game) {
    const rules::Pile& pile = game.pile();
    const rules::FieldSize size = pile.fieldSize();
    // This comes first because checkPileCells walks the constants' rows and columns, so a pile of
    // another size would be read by the wrong bounds.
    if (size.columns != kColumns || size.rows != kRows) {
        return "the pile is laid out for " + std::to_string(size.columns) + " x " + std::to_string(size.rows) +
               " cells, not the field's";
    }
    std::size_t blocks = 0;
    const std::string broken = checkPileCells(pile, blocks);
    if (!broken.empty()) return broken;
    // The grid was counted cell by cell, so a total that drifted from it fails here, such as 5
    // counted for 4 filled cells.
    if (pile.size() != blocks) {
        return "the pile counts " + std::to_string(pile.size()) + " blocks but its cells hold " + std::to_string(blocks);
    }

    const rules::Piece& piece = game.piece();
    // Column and row name the top left cell of a piece two cells wide and high, hence the 2: on
    // the 16 x 12 field column 14 and row 10 are the last that fit.
    if (piece.column < 0 || piece.column > kColumns - 2 || piece.row < 0 || piece.row > kRows - 2) {
        return "the piece stands outside the field at " + where(piece.column, piece.row);
    }
    // Each block carries its own position and kind, so a piece standing in bounds does not prove
    // its blocks right. Marked square kinds fail here too.
    for (const rules::Block& block : piece.blocks) {
        if (!inside(block)) return "a piece block lies outside the field at " + where(block);
        if (block.kind != rules::White && block.kind != rules::Blue) {
            return "a piece block has kind " + std::to_string(block.kind);
        }
    }
    return "";
}

// Equal counts, positions in bounds and no cell listed twice together mean that no block is
// missing from the list. This relies on the pile's count matching its cells, which checkPlacement
// tests.
std::string checkArrivals(const rules::Pile& pile) {
    // Kept between calls: a list has room for the largest pile, too much to
    // clear on every frame.
    static rules::Pile::BlockList list;
    // The list is shared by all calls, so two threads must not run this check at once.
    pile.listBlocks(list);
    if (list.size() != pile.size()) {
        return "the pile lists " + std::to_string(list.size()) + " blocks but counts " + std::to_string(pile.size());
    }
    std::array<bool, kColumns * kRows> listed{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const rules::Block& block = list.blocks[i];
        if (!inside(block)) return "pile block " + std::to_string(i) + " lies outside the field at " + where(block);
        // Row by row index: column 5, row 10 gives 10 * 16 + 5 = 165. The bounds check above must
        // stay first, or this could refer outside the array.
        bool& cell = listed[static_cast<std::size_t>(block.row * kColumns + block.column)];
        if (cell) return "the pile lists two blocks in the cell " + where(block);
        cell = true;
        if (block.kind != pile.kindAt(block.row, block.column)) {
            return "pile block " + std::to_string(i) + " is listed with kind " + std::to_string(block.kind) +
                   " but its cell " + where(block) + " holds " + std::to_string(pile.kindAt(block.row, block.column));
        }
    }
    return "";
}

std::string checkCounters(const rules::Counters& counters) {
    for (int i = 0; i < rules::Counters::kCount; ++i) {
        // Both ends are allowed: 0 and 999 pass, -1 and 1000 fail.
        if (counters[i] < 0 || counters[i] > 999) {
            return "counter " + std::to_string(i) + " is " + std::to_string(counters[i]) + ", outside 0 to 999";
        }
    }
    // Compared exactly, since a changed limit could still lie within the range above.
    if (counters.timeLimit != rules::kTimeLimit || counters.distanceGoal != rules::kDistanceGoal) {
        return "the time limit or the distance goal changed";
    }
    return "";
}

}  // namespace soak
