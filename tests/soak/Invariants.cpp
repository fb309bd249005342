// The frame-to-frame checks: scene changes, the rhythm of the Timeline and of
// gravity, and how the counters may change.

#include "Invariants.h"

#include <algorithm>

#include "Placement.h"
#include "rules/FrameEvents.h"
#include "rules/RuleConstants.h"

namespace soak {

namespace {

using rules::kCounterWrap;

const char* sceneName(Scene scene) {
    switch (scene) {
    case Scene::Title:
        return "title";
    case Scene::Play:
        return "play";
    case Scene::GameOver:
        return "game over";
    case Scene::Cleared:
        return "cleared";
    }
    return "an unknown scene";
}

// Staying in a scene is allowed, since most frames change nothing. An end screen leads back to the
// title alone, so a change from GameOver straight to Play is refused, as is one from Title to an
// end screen.
bool allowedChange(Scene from, Scene to) {
    if (from == to) return true;
    return (from == Scene::Title && to == Scene::Play) || (from == Scene::Play && to == Scene::GameOver) ||
           (from == Scene::Play && to == Scene::Cleared) || (from == Scene::GameOver && to == Scene::Title) ||
           (from == Scene::Cleared && to == Scene::Title);
}

// A call count after one call that tested `tested`: the work runs on a
// multiple of the period, and only such a call takes a count past the wrap
// back to 0.
int countAfter(int tested, int period) {
    // Between multiples of the period the count grows unchecked, so it can stand above the wrap
    // for a few calls. With a period of 5, a tested count of 10 works and gives 11, or 0 if 11 is
    // past the wrap; a tested 11 gives 12 whatever the wrap is.
    const bool works = tested % period == 0;
    return works && tested + 1 > kCounterWrap ? 0 : tested + 1;
}

std::string counterText(const char* name, int was, int is) {
    return std::string(name) + " went from " + std::to_string(was) + " to " + std::to_string(is);
}

// The counters of a game that has not made a step yet, written out from the
// rules' numbers rather than taken from the game's own defaults.
constexpr rules::Counters kFreshCounters{.timeLeft = rules::kTimeLimit,
                                         .distance = 0,
                                         .erasedBlocks = 0,
                                         .efficiency = 0,
                                         .timeLimit = rules::kTimeLimit,
                                         .distanceGoal = rules::kDistanceGoal};

}  // namespace

// The snapshot holds its own values, so it still tells the old state after the program has run
// another frame.
Invariants::Snapshot Invariants::take(const Program& program) {
    const rules::Game& game = program.game();
    Snapshot shot;
    shot.scene = program.scene();
    shot.counters = game.counters();
    shot.lineColumn = game.timeline().column;
    shot.lineCounter = game.timeline().frameCounter;
    shot.pileCounter = game.pile().frameCounter;
    return shot;
}

// Makes the present state the one the next check compares with. Nothing is judged, and the tally
// and the running game's frame count stay as they are.
void Invariants::rebase(const Program& program) { before_ = take(program); }

// Must be called once after every frame: the step checks expect exactly one frame between before_
// and now. Returns the first broken rule found, or an empty string when all hold.
std::string Invariants::check(const Program& program) {
    const rules::Game& game = program.game();
    std::string broken = checkPlacement(game);
    if (broken.empty()) broken = checkArrivals(game.pile());
    if (broken.empty()) broken = checkCounters(game.counters());
    const Snapshot now = take(program);
    if (broken.empty()) broken = checkScene(program, now);
    if (broken.empty()) {
        // This has to follow checkScene, which still needs to see Title in before_ to judge the
        // scene change and the told start. Since checkScene lets Title lead only to Play, a new
        // game always arrives here in play.
        if (before_.scene == Scene::Title && now.scene != Scene::Title) {
            ++tally_.games;
            gameFrames_ = 0;
            // The game's first step ran on a fresh field.
            before_ = Snapshot{};
            before_.scene = Scene::Play;
            before_.counters = kFreshCounters;
        }
        // The scene before the frame decides: the frame that ends a game is still a full step,
        // while the frames after it, and the one back to the title, must leave the game untouched.
        broken = before_.scene == Scene::Play ? checkGameStep(now) : checkStill(now);
    }
    // Moves on even after a broken rule, so a further call compares with this frame and not with
    // an older one.
    before_ = now;
    return broken;
}

std::string Invariants::checkScene(const Program& program, const Snapshot& now) {
    const rules::Game& game = program.game();
    if (!allowedChange(before_.scene, now.scene)) {
        return std::string("the scene went from ") + sceneName(before_.scene) + " to " + sceneName(now.scene);
    }
    switch (now.scene) {
    case Scene::Play:
        if (!game.running() || game.gameOver() || game.cleared()) return "the play scene shows a game that ended";
        break;
    case Scene::GameOver:
        if (game.running() || !game.gameOver() || game.cleared()) return "the game-over scene shows a game not lost";
        // Only the frame that leaves play is tallied; otherwise an end screen shown for 100 frames
        // would count as 100 lost games.
        if (before_.scene == Scene::Play) {
            // Overflow is asked first, so a game that overflows as its time runs out counts as
            // overflowed, the same order in which checkEvents picks the ending.
            if (game.pile().overflow) {
                ++tally_.overflowed;
            } else if (game.counters().timeLeft <= 0) {
                ++tally_.outOfTime;
            } else {
                return "the game was lost with time left and no overflow";
            }
        }
        break;
    case Scene::Cleared:
        if (!game.cleared() || game.counters().distance < game.counters().distanceGoal) {
            return "the cleared scene shows a game short of its goal";
        }
        if (before_.scene == Scene::Play) ++tally_.cleared;
        break;
    case Scene::Title:
        break;
    }
    return checkEvents(program, now);
}

std::string Invariants::checkEvents(const Program& program, const Snapshot& now) const {
    const rules::FrameEvents& events = program.frameEvents();
    const rules::Game& game = program.game();
    if (events.erasedCells.count() != events.blocksErased) return "the erased cells told are not the blocks erased";
    // Comparing the two truths for inequality catches both errors: a start told without one, and
    // one left untold.
    if (events.gameStarted != (before_.scene == Scene::Title && now.scene != Scene::Title)) {
        return "a game's start was told in a frame that started none, or not told";
    }
    // The ending is told in the frame that leaves play, and the game keeps it.
    const bool endScreen = now.scene == Scene::GameOver || now.scene == Scene::Cleared;
    // Stays None on the title, where the game's own ending is not compared and may still be that
    // of the last game.
    rules::Ending ending = rules::Ending::None;
    if (now.scene == Scene::Cleared) ending = rules::Ending::Cleared;
    if (now.scene == Scene::GameOver) ending = game.pile().overflow ? rules::Ending::Overflow : rules::Ending::TimeUp;
    if (endScreen && game.ending() != ending) return "the game's ending is not the one its end screen shows";
    if (now.scene == Scene::Play && game.ending() != rules::Ending::None) return "a game in play has an ending";
    // True only in an end screen's first frame. In later ones the event must be None again,
    // although the game still holds its ending.
    const bool ends = endScreen && before_.scene != now.scene;
    if (events.ending != (ends ? ending : rules::Ending::None)) {
        return "a game's ending was told in a frame that ended none, or not told";
    }
    return "";
}

// Works out from before_ what one step must give and compares it with now. The order matters: the
// column follows from the call count, and the sweep end from the column.
std::string Invariants::checkGameStep(const Snapshot& now) {
    tally_.longestGame = std::max(tally_.longestGame, ++gameFrames_);
    // The counts in before_ are the ones this step's calls tested, so a count above the wrap is
    // recorded before it goes back to 0.
    tally_.highestLineCounter = std::max(tally_.highestLineCounter, before_.lineCounter);
    tally_.highestPileCounter = std::max(tally_.highestPileCounter, before_.pileCounter);

    const int lineCount = countAfter(before_.lineCounter, rules::kTimelinePeriod);
    if (now.lineCounter != lineCount) return counterText("the Timeline's call count", before_.lineCounter, now.lineCounter);
    const int pileCount = countAfter(before_.pileCounter, rules::kGravityPeriod);
    if (now.pileCounter != pileCount) return counterText("the gravity call count", before_.pileCounter, now.pileCounter);
    if (lineCount == 0) ++tally_.lineWraps;
    if (pileCount == 0) ++tally_.pileWraps;

    // The count before the call decides, as in countAfter. From the last column, kFieldColumns -
    // 1, the line goes to 0.
    const bool moved = before_.lineCounter % rules::kTimelinePeriod == 0;
    const int column = moved ? (before_.lineColumn + 1) % rules::kFieldColumns : before_.lineColumn;
    if (now.lineColumn != column) return counterText("the Timeline's column", before_.lineColumn, now.lineColumn);

    const rules::Counters& was = before_.counters;
    const rules::Counters& is = now.counters;
    // Column 0 alone is not enough: the line stays there until its next move, and each of those
    // frames would pass for a sweep end.
    const bool sweepEnd = moved && column == 0;
    // Time is counted in sweeps, not frames: one is taken off at each sweep end.
    const int timeLeft = was.timeLeft - (sweepEnd ? 1 : 0);
    if (is.timeLeft != timeLeft) {
        return counterText("timeLeft", was.timeLeft, is.timeLeft) + (sweepEnd ? " at a sweep end" : " between sweep ends");
    }
    // Uses the values after the step, those of the sweep just ended: with 8 blocks and an
    // efficiency of 3, a distance of 100 must become 111. Between sweep ends the growth is 0, so
    // the distance must stand still.
    const int grown = sweepEnd ? is.erasedBlocks + is.efficiency : 0;
    if (is.distance != was.distance + grown) {
        return counterText("distance", was.distance, is.distance) + (sweepEnd ? " at a sweep end" : " between sweep ends");
    }
    // At a sweep end both values may change freely here; they are then tied only to the growth of
    // the distance.
    if (!sweepEnd && (is.erasedBlocks != was.erasedBlocks || is.efficiency != was.efficiency)) {
        return "the last sweep's blocks or efficiency changed between sweep ends";
    }
    return "";
}

// Covers the title, the end screens and the frame between them. Counters are compared whole, so
// the last game's results must stay unchanged until a new game starts.
std::string Invariants::checkStill(const Snapshot& now) const {
    if (now.counters != before_.counters) return "the counters changed while no game was running";
    if (now.lineColumn != before_.lineColumn || now.lineCounter != before_.lineCounter ||
        now.pileCounter != before_.pileCounter) {
        return "the Timeline or gravity moved while no game was running";
    }
    return "";
}

}  // namespace soak
