#pragma once
// Piles laid out from small pictures and read back the same way, on the
// game's 16 x 12 field.
//
// Picture letters: '.' no block, 'w' White, 'b' Blue, 'W' SquareWhite,
// 'B' SquareBlue.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Block.h"
#include "rules/CellKind.h"
#include "rules/Pile.h"
#include "rules/RuleConstants.h"

namespace rules {

/// Failures show a block as kind@(column, row).
inline void PrintTo(const Block& block, std::ostream* out) {
    *out << block.kind << "@(" << block.column << ", " << block.row << ")";
}

}  // namespace rules

namespace rules_test {

using namespace rules;

inline constexpr FieldSize kField{kFieldColumns, kFieldRows};

/// The kind a picture letter stands for; Empty for '.'.
inline int kindOf(char letter) {
    switch (letter) {
        case 'w': return White;
        case 'b': return Blue;
        case 'W': return SquareWhite;
        case 'B': return SquareBlue;
        default: return Empty;
    }
}

/// The picture letter of a cell's kind.
inline char letterOf(int kind) {
    switch (kind) {
        case Empty: return '.';
        case White: return 'w';
        case Blue: return 'b';
        case SquareWhite: return 'W';
        case SquareBlue: return 'B';
        default: return '*';
    }
}

/// Puts one block into a free cell of `pile`.
inline void put(Pile& pile, int kind, int column, int row) {
    if (pile.kindAt(row, column) != Empty) throw std::logic_error("the test puts two blocks into one cell");
    pile.put(row, column, kind);
}

/// Puts the picture's blocks into `pile`, row by row, with its top-left
/// letter at (column, row).
inline void put(Pile& pile, int column, int row, std::initializer_list<std::string_view> picture) {
    int r = row;
    for (const std::string_view line : picture) {
        for (std::size_t c = 0; c < line.size(); ++c) {
            if (line[c] != '.') put(pile, kindOf(line[c]), column + static_cast<int>(c), r);
        }
        ++r;
    }
}

/// The pile's cells in the rectangle from (column, row).
inline std::vector<std::string> picture(const Pile& pile, int column, int row, int width, int height) {
    std::vector<std::string> lines;
    for (int r = row; r < row + height; ++r) {
        std::string& line = lines.emplace_back();
        for (int c = column; c < column + width; ++c) line += letterOf(pile.kindAt(r, c));
    }
    return lines;
}

/// The pile's blocks in order of arrival.
inline std::vector<Block> listed(const Pile& pile) {
    Pile::BlockList list;
    pile.listBlocks(list);
    return {list.begin(), list.end()};
}

/// A 4-block hand-over in block order: top-left, top-right, bottom-right,
/// bottom-left.
using Handed = std::array<Block, 4>;

/// A pile on the 16 x 12 field, with the picture helpers bound to it.
class PileTest : public ::testing::Test {
protected:
    void SetUp() override { pile.reset(kField); }

    void put(int column, int row, std::initializer_list<std::string_view> lines) {
        rules_test::put(pile, column, row, lines);
    }
    void put(int kind, int column, int row) { rules_test::put(pile, kind, column, row); }
    std::vector<std::string> picture(int column, int row, int width, int height) const {
        return rules_test::picture(pile, column, row, width, height);
    }
    /// The rows of the pile's blocks in `column`, top first.
    std::vector<int> rowsIn(int column) const {
        std::vector<int> rows;
        for (int r = 0; r < kFieldRows; ++r) {
            if (pile.kindAt(r, column) != Empty) rows.push_back(r);
        }
        return rows;
    }

    Pile pile;
};

}  // namespace rules_test
