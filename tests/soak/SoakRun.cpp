/*
 * Plays sessions one after another until the frames are used up or one fails, each with a new
 * program and seeds of its own. In each frame the keys are chosen, taped and played, and the
 * result is checked before the counters may be moved. One Invariants object serves all sessions,
 * so its tally adds up over the run, and it is rebased whenever the state jumps: at a new program
 * and after a counter move.
 */
#include "SoakRun.h"

#include <cstdio>
#include <memory>

#include "../FieldData.h"
#include "../ProgramDriver.h"
#include "../ProgramLayout.h"
#include "InputMix.h"
#include "KeyTape.h"
#include "Reproduction.h"
#include "rules/RuleConstants.h"

namespace soak {

namespace {

using rules::kCounterWrap;
constexpr const char* kStopOnRequest = "stopped on request (--fail-at)";

// Adds whole periods to `counter`, up to the largest value not past the
// wrap: the work keeps its rhythm and the wrap comes within one period.
void moveNearWrap(int& counter, int period) {
    // With a wrap of 1000 and a period of 30, a counter at 47 gains 31 periods and becomes 977:
    // the remainder of 17 is unchanged, and one more period would pass 1000.
    if (counter <= kCounterWrap) counter += period * ((kCounterWrap - counter) / period);
}

// When to move the counters of the game being played (wrap runs only).
class WrapPlan {
public:
    explicit WrapPlan(bool on) : on_(on) {}
    /// After each frame: true when the counters were moved in this frame.
    bool after(rules::Game& game, Scene scene, SoakRandom& random) {
        if (!on_) return false;
        if (scene != Scene::Play) {
            frame_ = 0;
            return false;
        }
        // The frame is drawn once per game, on its first play frame, and the count restarts
        // outside play. A game that ends before the drawn frame is left unmoved.
        if (++frame_ == 1) moveAt_ = random.between(1, 2000);
        if (frame_ != moveAt_) return false;
        moveNearWrap(tessellux_test::GameLayout::pile(game).frameCounter, rules::kGravityPeriod);
        moveNearWrap(tessellux_test::GameLayout::timeline(game).frameCounter, rules::kTimelinePeriod);
        return true;
    }

private:
    bool on_;
    int frame_ = 0;
    int moveAt_ = 0;
};

}  // namespace

bool runSoak(const SoakOptions& options, Tally& tally, std::uint64_t& sessions) {
    const Reproduction reproduction(options.folder, tessellux_test::kGameData);
    KeyTape tape;
    std::uint64_t frames = 0;
    Invariants invariants;
    bool held = true;
    for (sessions = 0; frames < options.frames && held; ++sessions) {
        // Even salts seed the game and odd ones the soak's own choices, so no two streams share a
        // salt: session 3 uses 6 and 7.
        Session session{.runSeed = options.seed,
                        .wrapRun = options.wrap,
                        .firstFrame = frames,
                        .index = sessions,
                        .seed = mixSeed(options.seed, 2 * sessions),
                        .countersMoved = false,
                        .keys = &tape};
        SoakRandom random(mixSeed(options.seed, 2 * sessions + 1));
        InputMix input(random.next(), static_cast<int>(sessions));
        WrapPlan wrap(options.wrap);
        tape.clear();
        std::printf("soak: session %llu, game seed %llu, from frame %llu\n", static_cast<unsigned long long>(sessions),
                    static_cast<unsigned long long>(session.seed), static_cast<unsigned long long>(frames));
        std::fflush(stdout);
        auto driver = std::make_unique<tessellux_test::ProgramDriver>(false, session.seed);
        Program& program = driver->program;
        invariants.rebase(program);
        reproduction.watch(&session);
        std::string broken;
        while (frames < options.frames) {
            const platform::KeyboardState keys = input.keysFor(program);
            // Taped before the frame runs, so that a crash inside it still leaves its keys for the
            // script.
            tape.add(keys);
            driver->frame(keys);
            ++frames;
            broken = invariants.check(program);
            // `failAt` counts frames of the whole run, not of the session. `frames` is at least 1
            // here, so 0 never matches, and a real failure keeps its own message.
            if (broken.empty() && frames == options.failAt) broken = kStopOnRequest;
            if (!broken.empty()) break;
            if (wrap.after(tessellux_test::ProgramLayout::game(program), program.scene(), random)) {
                // The mark stays for the rest of the session, since any later failure also depends
                // on the move. Without the rebase the next check would take the jump for a fault.
                session.countersMoved = true;
                invariants.rebase(program);
            }
            // Waiting for the title lets a game in progress finish, so a session can run longer
            // than kSessionFrames.
            if (program.scene() == Scene::Title && tape.frames() >= kSessionFrames) break;
        }
        reproduction.watch(nullptr);
        if (!broken.empty()) {
            // The rerun resets the headless backend and builds its own program, so this one is
            // destroyed first.
            driver.reset();
            reproduction.report(session, broken, broken != kStopOnRequest);
            held = false;
        }
    }
    tally = invariants.tally();
    return held;
}

}  // namespace soak
