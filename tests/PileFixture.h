#pragma once
// A pile on the game's 16 x 12 field with its sounds loaded from the test
// copy of Data/, built from small pictures and read back the same way.
//
// Picture letters: '.' no block, 'w' White, 'b' Blue, 'W' SquareWhite,
// 'B' SquareBlue; reading back shows '?' where two blocks share a cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "field/Block.h"
#include "field/CellKind.h"
#include "pile/BlockPile.h"
#include "platform/AssetPath.h"
#include "platform/headless/Headless.h"

namespace pile_test {

inline constexpr FieldSize kField{16, 12};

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

/// The picture letter of a block kind.
inline char letterOf(int kind) {
    switch (kind) {
        case White: return 'w';
        case Blue: return 'b';
        case SquareWhite: return 'W';
        case SquareBlue: return 'B';
        default: return '*';
    }
}

/// Points the asset root at the shared test copy of the game's files.
inline void useGameData() { platform::setAssetRoot(std::string(TESSELLUX_TEST_DATA) + "/game"); }

class PileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::reset();
        useGameData();
        pile.setUp(kField);
    }
    void TearDown() override {
        platform::setAssetRoot("");
        platform::headless::reset();
    }

    /// Appends the picture's blocks to the pile, row by row, with its top-left
    /// letter at (column, row).
    void put(int column, int row, std::initializer_list<std::string_view> picture) {
        int r = row;
        for (std::string_view line : picture) {
            for (std::size_t c = 0; c < line.size(); ++c) {
                if (line[c] != '.') pile.blocks.push_back({kindOf(line[c]), column + static_cast<int>(c), r});
            }
            ++r;
        }
    }

    /// Appends one block.
    void put(int kind, int column, int row) { pile.blocks.push_back({kind, column, row}); }

    /// The pile's blocks in the rectangle from (column, row), read from
    /// `blocks` itself.
    std::vector<std::string> picture(int column, int row, int width, int height) const {
        std::vector<std::string> lines(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
        for (const Block& block : pile.blocks) {
            const int c = block.column - column;
            const int r = block.row - row;
            if (c < 0 || r < 0 || c >= width || r >= height) continue;
            char& cell = lines.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(c));
            cell = cell == '.' ? letterOf(block.kind) : '?';
        }
        return lines;
    }

    /// The rows of the pile's blocks in `column`, top first.
    std::vector<int> rowsIn(int column) const {
        std::vector<int> rows;
        for (const Block& block : pile.blocks) {
            if (block.column == column) rows.push_back(block.row);
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    /// How often `file` was started once in the background since the last
    /// `clearRecording`.
    static int plays(const char* file) {
        int count = 0;
        for (const platform::headless::SoundCall& call : platform::headless::recording().sounds) {
            if (call.kind == platform::headless::SoundCall::Kind::Play && call.file != nullptr &&
                *call.file == file && call.mode == static_cast<int>(platform::PlayMode::Once)) {
                ++count;
            }
        }
        return count;
    }

    BlockPile pile;
};

}  // namespace pile_test
