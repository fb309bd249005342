#include "app/KeyCounters.h"

#include <gtest/gtest.h>

#include "platform/headless/Headless.h"

namespace hl = platform::headless;

TEST(KeyCounters, CountsHeldFramesAndDropsToZeroOnRelease) {
    hl::reset();
    KeyCounters keys;
    EXPECT_EQ(keys[44], 0);

    hl::setKeys({44, 203});
    keys.update();
    EXPECT_EQ(keys[44], 1) << "a key that went down reads as a fresh press";
    EXPECT_EQ(keys[203], 1);
    keys.update();
    keys.update();
    EXPECT_EQ(keys[44], 3);

    hl::setKeys({203});
    keys.update();
    EXPECT_EQ(keys[44], 0) << "release resets the counter";
    EXPECT_EQ(keys[203], 4);
    EXPECT_EQ(keys[205], 0);
}

TEST(KeyCounters, ResetGuardsAgainstAKeyAlreadyHeld) {
    hl::reset();
    KeyCounters keys;
    keys.reset();
    for (int code : {0, 44, 255}) EXPECT_EQ(keys[code], 99);

    hl::setKeys({44});
    keys.update();
    EXPECT_EQ(keys[44], 100) << "a key held through a reset is not a fresh press";
    hl::setKeys({});
    keys.update();
    hl::setKeys({44});
    keys.update();
    EXPECT_EQ(keys[44], 1) << "release and press again is";
}
