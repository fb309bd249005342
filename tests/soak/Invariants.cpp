// The frame-to-frame checks: scene changes, the rhythm of the Timeline and of
// gravity, and how the counters may change.

#include "Invariants.h"

#include <algorithm>

#include "Placement.h"

namespace soak {

namespace {

constexpr int kColumns = GameSetup::kFieldSize.columns;
constexpr int kLinePeriod = 30;
constexpr int kGravityPeriod = 2;
constexpr int kCounterWrap = 99999;

const char* sceneName(SceneState scene) {
    switch (scene) {
    case TitleScene:
        return "title";
    case PlayScene:
        return "play";
    case GameOverScene:
        return "game over";
    case ClearedScene:
        return "cleared";
    }
    return "an unknown scene";
}

bool allowedChange(SceneState from, SceneState to) {
    if (from == to) return true;
    return (from == TitleScene && to == PlayScene) || (from == PlayScene && to == GameOverScene) ||
           (from == PlayScene && to == ClearedScene) || (from == GameOverScene && to == TitleScene) ||
           (from == ClearedScene && to == TitleScene);
}

// A call count after one call that tested `tested`: the work runs on a
// multiple of the period, and only such a call takes a count past 99999 back to 0.
int countAfter(int tested, int period) {
    const bool works = tested % period == 0;
    return works && tested + 1 > kCounterWrap ? 0 : tested + 1;
}

std::string counterText(const char* name, int was, int is) {
    return std::string(name) + " went from " + std::to_string(was) + " to " + std::to_string(is);
}

}  // namespace

Invariants::Snapshot Invariants::take(const Program& program) {
    const FallingBlock& field = program.game.fallingBlock;
    Snapshot shot;
    shot.scene = program.scene;
    for (std::size_t i = 0; i < shot.counters.size() && i < field.counters.size(); ++i) {
        shot.counters[i] = field.counters[i];
    }
    shot.lineColumn = field.timeline.column;
    shot.lineCounter = field.timeline.frameCounter;
    shot.pileCounter = field.pile.frameCounter;
    return shot;
}

void Invariants::rebase(const Program& program) { before_ = take(program); }

std::string Invariants::check(const Program& program) {
    const FallingBlock& field = program.game.fallingBlock;
    std::string broken = checkPlacement(field);
    if (broken.empty()) broken = checkCounters(field.counters);
    const Snapshot now = take(program);
    if (broken.empty()) broken = checkScene(program, now);
    if (broken.empty()) {
        if (before_.scene == TitleScene && now.scene != TitleScene) {
            ++tally_.games;
            gameFrames_ = 0;
            // The game's first update ran on a fresh field.
            before_ = Snapshot{};
            before_.scene = PlayScene;
            before_.counters = {50, 0, 0, 0, 50, 400};
        }
        broken = before_.scene == PlayScene ? checkGameStep(now) : checkStill(now);
    }
    before_ = now;
    return broken;
}

std::string Invariants::checkScene(const Program& program, const Snapshot& now) {
    const FallingBlock& field = program.game.fallingBlock;
    if (!allowedChange(before_.scene, now.scene)) {
        return std::string("the scene went from ") + sceneName(before_.scene) + " to " + sceneName(now.scene);
    }
    switch (now.scene) {
    case PlayScene:
        if (!field.running || field.gameOver || field.cleared) return "the play scene shows a game that ended";
        break;
    case GameOverScene:
        if (field.running || !field.gameOver || field.cleared) return "the game-over scene shows a game not lost";
        if (before_.scene == PlayScene) {
            if (field.pile.overflow) {
                ++tally_.overflowed;
            } else if (field.counters[PlayCounter::timeLeft] <= 0) {
                ++tally_.outOfTime;
            } else {
                return "the game was lost with time left and no overflow";
            }
        }
        break;
    case ClearedScene:
        if (!field.cleared || field.counters[PlayCounter::distance] < field.counters[PlayCounter::distanceGoal]) {
            return "the cleared scene shows a game short of its goal";
        }
        if (before_.scene == PlayScene) ++tally_.cleared;
        break;
    case TitleScene:
        break;
    }
    return "";
}

std::string Invariants::checkGameStep(const Snapshot& now) {
    tally_.longestGame = std::max(tally_.longestGame, ++gameFrames_);
    tally_.highestLineCounter = std::max(tally_.highestLineCounter, before_.lineCounter);
    tally_.highestPileCounter = std::max(tally_.highestPileCounter, before_.pileCounter);

    const int lineCount = countAfter(before_.lineCounter, kLinePeriod);
    if (now.lineCounter != lineCount) return counterText("the Timeline's call count", before_.lineCounter, now.lineCounter);
    const int pileCount = countAfter(before_.pileCounter, kGravityPeriod);
    if (now.pileCounter != pileCount) return counterText("the gravity call count", before_.pileCounter, now.pileCounter);
    if (lineCount == 0) ++tally_.lineWraps;
    if (pileCount == 0) ++tally_.pileWraps;

    const bool moved = before_.lineCounter % kLinePeriod == 0;
    const int column = moved ? (before_.lineColumn + 1) % kColumns : before_.lineColumn;
    if (now.lineColumn != column) return counterText("the Timeline's column", before_.lineColumn, now.lineColumn);

    const auto& was = before_.counters;
    const auto& is = now.counters;
    const bool sweepEnd = moved && column == 0;
    const int timeLeft = was[PlayCounter::timeLeft] - (sweepEnd ? 1 : 0);
    if (is[PlayCounter::timeLeft] != timeLeft) {
        return counterText("timeLeft", was[PlayCounter::timeLeft], is[PlayCounter::timeLeft]) +
               (sweepEnd ? " at a sweep end" : " between sweep ends");
    }
    const int grown = sweepEnd ? is[PlayCounter::erasedBlocks] + is[PlayCounter::efficiency] : 0;
    if (is[PlayCounter::distance] != was[PlayCounter::distance] + grown) {
        return counterText("distance", was[PlayCounter::distance], is[PlayCounter::distance]) +
               (sweepEnd ? " at a sweep end" : " between sweep ends");
    }
    if (!sweepEnd && (is[PlayCounter::erasedBlocks] != was[PlayCounter::erasedBlocks] ||
                      is[PlayCounter::efficiency] != was[PlayCounter::efficiency])) {
        return "the last sweep's blocks or efficiency changed between sweep ends";
    }
    return "";
}

std::string Invariants::checkStill(const Snapshot& now) const {
    if (now.counters != before_.counters) return "the counters changed while no game was running";
    if (now.lineColumn != before_.lineColumn || now.lineCounter != before_.lineCounter ||
        now.pileCounter != before_.pileCounter) {
        return "the Timeline or gravity moved while no game was running";
    }
    return "";
}

}  // namespace soak
