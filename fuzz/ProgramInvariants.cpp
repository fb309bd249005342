#include "ProgramInvariants.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "FieldBounds.h"
#include "FuzzCheck.h"
#include "Placement.h"

namespace fuzz {

namespace {

using soak::kBenchRows;
using soak::kColumns;
using soak::kRows;

void checkScene(const Program& program) {
    const FallingBlock& field = program.game.fallingBlock;
    switch (program.scene) {
    case TitleScene:
        return;
    case PlayScene:
        require(field.running && !field.gameOver && !field.cleared, "play goes on only in a running game");
        return;
    case GameOverScene:
        require(field.gameOver && !field.running, "the game-over scene follows a lost game");
        return;
    case ClearedScene:
        require(field.cleared, "the cleared scene follows a cleared game");
        return;
    }
    require(false, "the scene is one of the four");
}

void checkCells(const CellGrid& cells) {
    require(cells.size() == static_cast<std::size_t>(kRows), "the cell grid has the field's rows");
    for (const std::vector<int>& row : cells) {
        require(row.size() == static_cast<std::size_t>(kColumns), "the cell grid has the field's columns");
        for (int kind : row) require(kind >= 0 && kind < kCellKindCount, "every cell holds a cell kind");
    }
}

// Aborts, naming what broke, unless a check that reports in words found
// nothing ("").
void requireNothingBroken(const std::string& broken) { require(broken.empty(), broken.c_str()); }

// The pile knows the field's size; its blocks and the piece's stand inside
// the field, the pile's below the bench rows and one a cell (the soak's check).
void checkBlocks(const FallingBlock& field) {
    require(field.pile.columns() == kColumns && field.pile.rows() == kRows, "the pile knows the field's size");
    requireNothingBroken(soak::checkPlacement(field));
}

// The grid the field's last draw built, made again from the piece, the pile
// and the Timeline: bench or empty, then the piece, the pile over it, and the
// Timeline over whatever is not a block; and every cell's picture is that of
// its kind. The grid's size and kinds are checked already.
void checkPicture(const FallingBlock& field) {
    std::array<int, kColumns * kRows> kinds{};
    std::fill(kinds.begin(), kinds.begin() + kBenchRows * kColumns, Bench);
    const auto put = [&kinds](const Block& block) {
        kinds[static_cast<std::size_t>(block.row * kColumns + block.column)] = block.kind;
    };
    for (const Block& block : field.piece.blocks) put(block);
    for (const Block& block : field.pile.blocks) put(block);
    for (int r = 0; r < kRows; ++r) {
        int& kind = kinds[static_cast<std::size_t>(r * kColumns + field.timeline.column)];
        if (!isBlock(kind)) kind = TimelineMark;
    }
    const std::vector<platform::GraphicHandle>& images = FallingBlock::kindImages;
    require(images.size() >= static_cast<std::size_t>(kCellKindCount), "there is a picture for every kind");
    require(field.cellImages.size() == static_cast<std::size_t>(kRows), "the picture grid has the field's rows");
    const int* expected = kinds.data();
    for (std::size_t r = 0; r < static_cast<std::size_t>(kRows); ++r) {
        const std::vector<platform::GraphicHandle>& pictures = field.cellImages[r];
        require(pictures.size() == static_cast<std::size_t>(kColumns), "the picture grid has the field's columns");
        const std::vector<int>& row = field.cells[r];
        for (std::size_t c = 0; c < static_cast<std::size_t>(kColumns); ++c, ++expected) {
            require(row[c] == *expected, "the cell grid shows the piece, the pile and the Timeline");
            require(pictures[c] == images[static_cast<std::size_t>(row[c])], "every cell shows its kind's picture");
        }
    }
}

// The counters' count and range (the soak's check), and no more time left
// than given.
void checkCounters(const PlayCounters& counters) {
    requireNothingBroken(soak::checkCounters(counters));
    require(counters[PlayCounter::timeLeft] <= counters[PlayCounter::timeLimit], "no more time left than given");
}

}  // namespace

void checkProgram(const Program& program, bool fieldDrawn) {
    checkScene(program);
    const FallingBlock& field = program.game.fallingBlock;
    checkCells(field.cells);
    checkBlocks(field);
    checkCounters(field.counters);
    require(field.timeline.column >= 0 && field.timeline.column < kColumns, "the Timeline is on the field");
    if (fieldDrawn) checkPicture(field);
}

}  // namespace fuzz
