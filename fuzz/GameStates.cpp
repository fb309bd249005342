#include "GameStates.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "rules/RuleConstants.h"

namespace fuzz {

namespace {

constexpr int kColumns = rules::kFieldColumns;
constexpr int kRows = rules::kFieldRows;

// One range of the counters per kind of state, each `size` counters long.
struct Range {
    std::size_t first;
    std::size_t size;
};
// Scene, time left (0 to the limit), distance / 10 (0 to past the goal).
constexpr int kTimeStates = rules::kTimeLimit + 1;
constexpr int kDistanceStates = rules::kDistanceGoal / 10 + 2;
constexpr Range kTimeAndDistance{0, 4 * kTimeStates * kDistanceStates};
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
    const rules::Game& game = program.game();
    const rules::Counters& counters = game.counters();
    const int time = std::clamp(counters.timeLeft, 0, kTimeStates - 1);
    const int distance = std::clamp(counters.distance / 10, 0, kDistanceStates - 1);
    reach(kTimeAndDistance, (static_cast<int>(program.scene()) * kTimeStates + time) * kDistanceStates + distance);

    int height = 0;
    int marked = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int kind = game.pile().kindAt(row, column);
            if (kind == rules::Empty) continue;
            height = std::max(height, kRows - row);
            if (rules::isMarked(kind)) ++marked;
        }
    }
    reach(kPileSize, static_cast<int>(game.pile().size()));
    reach(kPileHeight, height);
    reach(kMarked, marked);
    const int erased = std::min(counters.erasedBlocks, 63);
    reach(kSweep, erased * 18 + std::min(counters.efficiency, 17));
    reach(kPiece, game.piece().row * kColumns + game.piece().column);
}

}  // namespace fuzz
