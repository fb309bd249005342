/*
 * Checks counters that tell a fresh key press from a held one, by setting the held keys on the
 * headless backend and calling update() once per pretended frame. A held key's counter grows by
 * one per update and a released key's falls to 0, so 1 marks the frame a key went down. setKeys
 * alone changes no counter; the next update() picks it up.
 */
#include "app/KeyCounters.h"

#include <gtest/gtest.h>

#include "platform/headless/Headless.h"

namespace hl = platform::headless;
using platform::GameKey;

TEST(KeyCounters, CountsHeldFramesAndDropsToZeroOnRelease) {
    hl::reset();
    KeyCounters keys;
    EXPECT_EQ(keys[GameKey::TurnLeft], 0);

    hl::setKeys({44, 203});
    keys.update();
    EXPECT_EQ(keys[GameKey::TurnLeft], 1) << "a key that went down reads as a fresh press";
    EXPECT_EQ(keys[GameKey::Left], 1);
    keys.update();
    keys.update();
    EXPECT_EQ(keys[GameKey::TurnLeft], 3);

    hl::setKeys({203});
    keys.update();
    EXPECT_EQ(keys[GameKey::TurnLeft], 0) << "release resets the counter";
    // Left was held through all four updates, so letting go of the other key must not disturb its
    // count.
    EXPECT_EQ(keys[GameKey::Left], 4);
    EXPECT_EQ(keys[GameKey::Right], 0);
}

TEST(KeyCounters, EachGameKeyCountsFromItsOwnScanCodeOnly) {
    struct Case {
        int code;
        GameKey key;
    };
    const Case cases[] = {{44, GameKey::TurnLeft}, {45, GameKey::TurnRight}, {203, GameKey::Left},
                          {205, GameKey::Right},   {208, GameKey::Drop}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.code);
        hl::reset();
        KeyCounters keys;
        hl::setKeys({c.code, 30});  // 30 (A) is no game key
        keys.update();
        // Checking all five counters also catches a code that feeds a second key.
        for (const Case other : cases) EXPECT_EQ(keys[other.key], other.key == c.key ? 1 : 0);
    }
}

TEST(KeyCounters, ResetGuardsAgainstAKeyAlreadyHeld) {
    hl::reset();
    KeyCounters keys;
    keys.reset();
    // Starting at 99 makes the next update of a held key give 100 rather than 1, while a key that
    // is up drops to 0 as usual.
    for (GameKey key : {GameKey::TurnLeft, GameKey::Left, GameKey::Drop}) EXPECT_EQ(keys[key], 99);

    hl::setKeys({44});
    keys.update();
    EXPECT_EQ(keys[GameKey::TurnLeft], 100) << "a key held through a reset is not a fresh press";
    hl::setKeys({});
    keys.update();
    hl::setKeys({44});
    keys.update();
    EXPECT_EQ(keys[GameKey::TurnLeft], 1) << "release and press again is";
}
