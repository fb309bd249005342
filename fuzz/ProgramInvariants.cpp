#include "ProgramInvariants.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "FuzzCheck.h"
#include "Placement.h"
#include "rules/RuleConstants.h"

namespace fuzz {

namespace {

using rules::kBenchRows;
constexpr int kColumns = rules::kFieldColumns;
constexpr int kRows = rules::kFieldRows;

void checkScene(const Program& program) {
    const rules::Game& game = program.game();
    switch (program.scene()) {
    case Scene::Title:
        return;
    case Scene::Play:
        require(game.running() && !game.gameOver() && !game.cleared(), "play goes on only in a running game");
        return;
    case Scene::GameOver:
        require(game.gameOver() && !game.running(), "the game-over scene follows a lost game");
        return;
    case Scene::Cleared:
        require(game.cleared(), "the cleared scene follows a cleared game");
        return;
    }
    require(false, "the scene is one of the four");
}

void checkCells(const rules::CellGrid& cells) {
    require(cells.rows() == kRows, "the cell grid has the field's rows");
    require(cells.columns() == kColumns, "the cell grid has the field's columns");
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int kind = cells.at(r, c);
            require(kind >= 0 && kind < rules::kCellKindCount, "every cell holds a cell kind");
        }
    }
}

// Aborts, naming what broke, unless a check that reports in words found
// nothing ("").
void requireNothingBroken(const std::string& broken) { require(broken.empty(), broken.c_str()); }

// The grid the last game step built, made again from the piece, the pile and
// the Timeline: bench or empty, then the piece, the pile over it, and the
// Timeline over whatever is not a block; and every cell's sprite, as the
// field's last draw left it, shows its kind's picture. The grid's size and
// kinds are checked already.
void checkPicture(const PlayField& field) {
    const rules::Game& game = field.game();
    std::array<int, kColumns * kRows> kinds{};
    std::fill(kinds.begin(), kinds.begin() + kBenchRows * kColumns, rules::Bench);
    for (const rules::Block& block : game.piece().blocks) {
        kinds[static_cast<std::size_t>(block.row * kColumns + block.column)] = block.kind;
    }
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int kind = game.pile().kindAt(r, c);
            if (kind != rules::Empty) kinds[static_cast<std::size_t>(r * kColumns + c)] = kind;
        }
    }
    for (int r = 0; r < kRows; ++r) {
        int& kind = kinds[static_cast<std::size_t>(r * kColumns + game.timeline().column)];
        if (!rules::isBlock(kind)) kind = rules::TimelineMark;
    }
    require(field.sprites().rows == kRows && field.sprites().columns == kColumns, "there is a sprite for every cell");
    const int* expected = kinds.data();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c, ++expected) {
            const int kind = game.cells().at(r, c);
            require(kind == *expected, "the cell grid shows the piece, the pile and the Timeline");
            require(field.sprites().at(r, c).handle == field.kindImages()[static_cast<std::size_t>(kind)],
                    "every cell shows its kind's picture");
        }
    }
}

// The counters' range and fixed limits (the soak's check), and no more time
// left than given.
void checkCounters(const rules::Counters& counters) {
    requireNothingBroken(soak::checkCounters(counters));
    require(counters.timeLeft <= counters.timeLimit, "no more time left than given");
}

}  // namespace

void checkProgram(const Program& program, bool fieldDrawn) {
    checkScene(program);
    const rules::Game& game = program.game();
    checkCells(game.cells());
    // The pile is laid out for the field; its blocks and the piece's stand
    // inside the field, the pile's below the bench rows, and its count is
    // that of its cells (the soak's check).
    requireNothingBroken(soak::checkPlacement(game));
    checkCounters(game.counters());
    require(game.timeline().column >= 0 && game.timeline().column < kColumns, "the Timeline is on the field");
    if (fieldDrawn) checkPicture(program.field());
}

void checkPileList(const Program& program) { requireNothingBroken(soak::checkArrivals(program.game().pile())); }

}  // namespace fuzz
