// The page's hold of a game's start until the music is in: which frames
// wait, and that the frame held runs later with the keys it was held with.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/MusicWait.h"

namespace {

using platform::GameKey;
using platform::GameKeys;
using platform::sdl::MusicWait;

GameKeys keysOf(std::initializer_list<GameKey> held) {
    GameKeys keys;
    for (GameKey k : held) keys.press(k);
    return keys;
}

const GameKeys kNone;
const GameKeys kTurnLeft = keysOf({GameKey::TurnLeft});
const GameKeys kTurnLeftAndDrop = keysOf({GameKey::TurnLeft, GameKey::Drop});
const GameKeys kOthers = keysOf({GameKey::TurnRight, GameKey::Left, GameKey::Right, GameKey::Drop});

// One due frame: the keys read for it then, whether it is on a menu screen,
// and whether the music arrives just before it is due.
struct Due {
    GameKeys read;
    bool menu;
    bool musicArrives = false;
};

// What becomes of one due frame: "held", or the keys it runs with (those
// kept when it was due, else those read when it runs: `runs`).
std::string outcome(MusicWait& wait, const Due& due) {
    if (due.musicArrives) wait.arrived();
    if (wait.holds(due.read, due.menu)) return "held";
    const std::optional<GameKeys> kept = wait.takeKeys();
    if (!kept) return "runs";
    if (wait.takeKeys()) return "kept twice";
    if (*kept == kTurnLeft) return "runs with Z";
    if (*kept == kTurnLeftAndDrop) return "runs with Z and Down";
    return *kept == kNone ? "runs with none" : "runs with others";
}

TEST(SdlMusicWait, HoldsTheFrameThatWouldStartAGameUntilTheMusicIsIn) {
    struct Case {
        const char* what;
        bool coming;
        std::vector<Due> frames;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the music never awaited (the desktop): nothing kept, nothing held", false,
         {{kTurnLeft, true}, {kNone, true}}, {"runs", "runs"}},
        {"while it comes, other keys on the title run with the keys read when due", true,
         {{kNone, true}, {kOthers, true}}, {"runs with none", "runs with others"}},
        {"while it comes, Z in play runs (no game to start)", true, {{kTurnLeft, false}}, {"runs with Z"}},
        {"Z on the title waits, let go meanwhile, and runs with Z once the music is in", true,
         {{kTurnLeft, true}, {kNone, true}, {kNone, true}, {kNone, true, true}, {kNone, true}},
         {"held", "held", "held", "runs with Z", "runs"}},
        {"the keys kept are those of the frame held, not those pressed while it waits", true,
         {{kTurnLeftAndDrop, true}, {kOthers, true}, {kOthers, false, true}},
         {"held", "held", "runs with Z and Down"}},
        {"a failed download lets the frame go as the music's arrival does", true,
         {{kTurnLeft, true}, {kTurnLeft, true, true}, {kTurnLeft, true}}, {"held", "runs with Z", "runs"}},
        {"once in, nothing waits again", true,
         {{kNone, true, true}, {kTurnLeft, true}}, {"runs", "runs"}},
    };
    for (const Case& c : cases) {
        MusicWait wait;
        if (c.coming) wait.expect();
        std::vector<std::string> seen;
        for (const Due& due : c.frames) seen.push_back(outcome(wait, due));
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST(SdlMusicWait, SaysWhetherAFrameWasHeldWhenTheMusicArrives) {
    MusicWait idle;
    idle.expect();
    EXPECT_FALSE(idle.arrived()) << "nothing was held";
    EXPECT_FALSE(idle.coming());

    MusicWait waiting;
    waiting.expect();
    ASSERT_TRUE(waiting.holds(kTurnLeft, true));
    EXPECT_TRUE(waiting.holding());
    EXPECT_FALSE(waiting.takeKeys()) << "no keys for a frame while it waits";
    EXPECT_TRUE(waiting.arrived()) << "the held frame may run";
    EXPECT_FALSE(waiting.holding());
    EXPECT_EQ(waiting.takeKeys(), kTurnLeft);
}

}  // namespace
