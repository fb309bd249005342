/*
 * Feeds scripted sets of held keys into KeyCounters, one update per frame, and checks the number
 * each key then reads. Every test builds its own counters, so nothing passes between tests. Within
 * a test the order of the updates matters, because a counter carries on from the frame before.
 */
#include "input/KeyCounters.h"

#include <gtest/gtest.h>

#include "StepInputs.h"

using rules_test::GameKey;
using rules_test::held;

TEST(KeyCounters, CountsHeldFramesAndDropsToZeroOnRelease) {
    KeyCounters keys;
    EXPECT_EQ(keys[GameKey::Left], 0);

    keys.update(held({GameKey::Left, GameKey::Drop}));
    EXPECT_EQ(keys[GameKey::Left], 1) << "a key that went down reads as a fresh press";
    EXPECT_TRUE(keys.pressed(GameKey::Left));
    EXPECT_EQ(keys[GameKey::Drop], 1);
    keys.update(held({GameKey::Left, GameKey::Drop}));
    keys.update(held({GameKey::Left, GameKey::Drop}));
    EXPECT_EQ(keys[GameKey::Left], 3);
    EXPECT_FALSE(keys.pressed(GameKey::Left)) << "a held key is no fresh press";

    // Drop has been held through all four updates and reads 4, so releasing Left must not disturb
    // it.
    keys.update(held({GameKey::Drop}));
    EXPECT_EQ(keys[GameKey::Left], 0) << "release resets the counter";
    EXPECT_EQ(keys[GameKey::Drop], 4);
    EXPECT_EQ(keys[GameKey::Right], 0);
}

TEST(KeyCounters, EachKeyHasItsOwnCounter) {
    const GameKey all[] = {GameKey::TurnLeft, GameKey::TurnRight, GameKey::Left, GameKey::Right, GameKey::Drop};
    for (const GameKey down : all) {
        SCOPED_TRACE(static_cast<int>(down));
        KeyCounters keys;
        keys.update(held({down}));
        for (const GameKey key : all) EXPECT_EQ(keys.pressed(key), key == down) << static_cast<int>(key);
    }
}

TEST(KeyCounters, ResetGuardsAgainstAKeyAlreadyHeld) {
    KeyCounters keys;
    keys.reset();
    for (const GameKey key : {GameKey::TurnLeft, GameKey::Left, GameKey::Drop}) {
        EXPECT_EQ(keys[key], KeyCounters::kGuard);
    }

    keys.update(held({GameKey::Left}));
    EXPECT_EQ(keys[GameKey::Left], KeyCounters::kGuard + 1) << "a key held through a reset is not a fresh press";
    EXPECT_FALSE(keys.pressed(GameKey::Left));
    // The empty frame brings Left back to 0. Without it the next update would count on from the
    // guard value, to kGuard + 2.
    keys.update(held());
    keys.update(held({GameKey::Left}));
    EXPECT_EQ(keys[GameKey::Left], 1) << "release and press again is";
}
