#pragma once
// What must hold after every frame of the program, judged against the frame
// before, and a tally of what the frames covered.

#include <cstdint>
#include <string>

#include "program/Program.h"
#include "rules/Counters.h"

namespace soak {

/// What a run of frames went through.
struct Tally {
    std::uint64_t games = 0;       ///< games started
    std::uint64_t cleared = 0;     ///< games that reached the distance goal
    std::uint64_t outOfTime = 0;   ///< games lost when the time ran out
    std::uint64_t overflowed = 0;  ///< games lost by four blocks in the bench rows
    int longestGame = 0;           ///< most play frames of one game
    int highestLineCounter = 0;    ///< highest Timeline call count tested
    int highestPileCounter = 0;    ///< highest gravity call count tested
    std::uint64_t lineWraps = 0;   ///< Timeline call counts that went back to 0
    std::uint64_t pileWraps = 0;   ///< gravity call counts that went back to 0
};

/// Checks the program after each frame. In every frame: the pile's blocks
/// lie inside the field below the bench rows, its count and its list of
/// arrivals agree with its cells; the piece lies inside the field; every
/// counter is within 0 to 999. Scenes change only title -> play -> game over
/// or cleared -> title, each for its reason. While a game runs, the Timeline
/// moves one column on every kTimelinePeriod-th frame and gravity steps on
/// every kGravityPeriod-th, both call counts going back to 0 only on a move
/// past kCounterWrap; timeLeft falls by one exactly when the line comes back
/// to column 0, and distance then grows by the sweep's erased blocks and
/// efficiency; nothing else changes them.
class Invariants {
public:
    /// Takes the program as it stands (after start-up, or after the soak
    /// moved its state) as what the next frame is judged against.
    void rebase(const Program& program);
    /// Judges the frame that has just run; "" when all holds, otherwise what
    /// broke. The state is then taken as the base of the next frame.
    std::string check(const Program& program);
    /// What the checked frames went through.
    const Tally& tally() const { return tally_; }

private:
    struct Snapshot {
        Scene scene = Scene::Title;
        rules::Counters counters;
        int lineColumn = 0;
        int lineCounter = 0;
        int pileCounter = 0;
    };
    static Snapshot take(const Program& program);
    std::string checkScene(const Program& program, const Snapshot& now);
    /// What the frame's events tell against the scenes and the game.
    std::string checkEvents(const Program& program, const Snapshot& now) const;
    std::string checkGameStep(const Snapshot& now);
    std::string checkStill(const Snapshot& now) const;

    Snapshot before_;
    Tally tally_;
    int gameFrames_ = 0;
};

}  // namespace soak
