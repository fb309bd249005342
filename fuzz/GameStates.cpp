#include "GameStates.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace fuzz {

namespace {

constexpr int kColumns = GameSetup::kFieldSize.columns;
constexpr int kRows = GameSetup::kFieldSize.rows;

// One range of the counters per kind of state, each `size` counters long.
struct Range {
    std::size_t first;
    std::size_t size;
};
constexpr Range kTimeAndDistance{0, 4 * 51 * 42};                     // scene, time left, distance / 10
constexpr Range kPileSize{kTimeAndDistance.first + kTimeAndDistance.size, kColumns * kRows + 1};
constexpr Range kPileHeight{kPileSize.first + kPileSize.size, kRows + 1};
constexpr Range kMarked{kPileHeight.first + kPileHeight.size, kColumns * kRows + 1};
constexpr Range kSweep{kMarked.first + kMarked.size, 64 * 18};         // erased blocks, efficiency
constexpr Range kPiece{kSweep.first + kSweep.size, kColumns * kRows};  // the piece's top-left cell
constexpr std::size_t kCount = kPiece.first + kPiece.size;

// libFuzzer reads this section after every input and clears it before the next.
__attribute__((section("__libfuzzer_extra_counters"))) std::uint8_t gameStates[kCount];

void reach(Range range, int state) {
    const auto index = static_cast<std::size_t>(std::clamp(state, 0, static_cast<int>(range.size) - 1));
    gameStates[range.first + index] = 1;
}

}  // namespace

void noteGameStates(const Program& program) {
    const FallingBlock& field = program.game.fallingBlock;
    const PlayCounters& counters = field.counters;
    const int time = std::clamp(counters.at(PlayCounter::timeLeft), 0, 50);
    const int distance = std::clamp(counters.at(PlayCounter::distance) / 10, 0, 41);
    reach(kTimeAndDistance, (static_cast<int>(program.scene) * 51 + time) * 42 + distance);

    int height = 0;
    int marked = 0;
    for (const Block& block : field.pile.blocks) {
        height = std::max(height, kRows - block.row);
        if (isMarked(block.kind)) ++marked;
    }
    reach(kPileSize, static_cast<int>(field.pile.blocks.size()));
    reach(kPileHeight, height);
    reach(kMarked, marked);
    const int erased = std::min(counters.at(PlayCounter::erasedBlocks), 63);
    reach(kSweep, erased * 18 + std::min(counters.at(PlayCounter::efficiency), 17));
    reach(kPiece, field.piece.row * kColumns + field.piece.column);
}

}  // namespace fuzz
