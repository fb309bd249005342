#include "ProgramInvariants.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "FuzzCheck.h"

namespace fuzz {

namespace {

constexpr int kColumns = GameSetup::kFieldSize.columns;
constexpr int kRows = GameSetup::kFieldSize.rows;
constexpr int kBenchRows = 2;

bool inField(const Block& block) {
    return block.column >= 0 && block.column < kColumns && block.row >= 0 && block.row < kRows;
}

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

void checkPile(const BlockPile& pile) {
    require(pile.columns() == kColumns && pile.rows() == kRows, "the pile knows the field's size");
    std::array<bool, kColumns * kRows> taken{};
    for (const Block& block : pile.blocks) {
        require(inField(block), "a pile block lies inside the field");
        require(block.row >= kBenchRows, "no pile block is left in the bench rows");
        require(isBlock(block.kind), "a pile block is white or blue, marked or not");
        bool& cell = taken[static_cast<std::size_t>(block.row * kColumns + block.column)];
        require(!cell, "no two pile blocks share a cell");
        cell = true;
    }
}

void checkPiece(const FallingPiece& piece) {
    require(piece.blocks.size() == 4, "the piece has four blocks");
    require(piece.column >= 0 && piece.column + 1 < kColumns, "the piece is inside the field's columns");
    require(piece.row >= 0 && piece.row + 1 < kRows, "the piece is inside the field's rows");
    for (const Block& block : piece.blocks) {
        require(inField(block), "a piece block lies inside the field");
        require(block.kind == White || block.kind == Blue, "a piece block is white or blue");
    }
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

void checkCounters(const PlayCounters& counters) {
    require(counters.size() == PlayCounter::count, "there are six counters");
    for (int value : counters) require(value >= 0 && value <= 999, "every counter stays within 0 to 999");
    require(counters[PlayCounter::timeLeft] <= counters[PlayCounter::timeLimit], "no more time left than given");
    require(counters[PlayCounter::timeLimit] == 50 && counters[PlayCounter::distanceGoal] == 400,
            "the limits stay fixed");
}

}  // namespace

void checkProgram(const Program& program, bool fieldDrawn) {
    checkScene(program);
    const FallingBlock& field = program.game.fallingBlock;
    checkCells(field.cells);
    checkPile(field.pile);
    checkPiece(field.piece);
    checkCounters(field.counters);
    require(field.timeline.column >= 0 && field.timeline.column < kColumns, "the Timeline is on the field");
    if (fieldDrawn) checkPicture(field);
}

}  // namespace fuzz
