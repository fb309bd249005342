// The game-over and cleared screens: centring, single membership and the
// cleared screen's change from notification to picture.

#include <gtest/gtest.h>

#include "FieldData.h"
#include "app/Cleared.h"
#include "app/GameOver.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

TEST(EndScreens, CentreTheirPicturesOrTheFallbackTextAtTheWindowsCentre) {
    struct Case {
        const char* root;
        int x, y;
    };
    // The test game-over picture is 301 x 120; without it the size counts as 0 x 0.
    const Case cases[] = {{tessellux_test::kGameData, 170, 180}, {TESSELLUX_TEST_DATA "/no-such-folder", 320, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        platform::setAssetRoot(c.root);
        hl::reset();
        GameOver gameOver;
        gameOver.setUp();
        EXPECT_EQ(gameOver.image.x, c.x);
        EXPECT_EQ(gameOver.image.y, c.y);
    }
    platform::setAssetRoot("");
}

TEST(EndScreens, SetUpAgainResetsTheCountersAndKeepsOneMember) {
    tessellux_test::GameDataRoot root;
    hl::reset();
    GameOver gameOver;
    Cleared cleared;
    for (int game = 0; game < 3; ++game) {
        gameOver.setUp();
        cleared.setUp();
        EXPECT_EQ(gameOver.frames, 0);
        EXPECT_EQ(cleared.noticeFrames, 0);
        EXPECT_EQ(cleared.clearFrames, 0);
        EXPECT_EQ(gameOver.keys[platform::GameKey::TurnLeft], 99);
        EXPECT_EQ(cleared.keys[platform::GameKey::TurnLeft], 99);
        ASSERT_EQ(gameOver.members.size(), 1u);
        EXPECT_EQ(gameOver.members[0], &gameOver.image);
        ASSERT_EQ(cleared.members.size(), 1u);
        EXPECT_EQ(cleared.members[0], &cleared.image);
        gameOver.frames = 50;
        for (int i = 0; i < 200; ++i) cleared.draw();
    }
}

TEST(EndScreens, ClearedShowsTheNoticeFor180FramesThenItsPicture) {
    tessellux_test::GameDataRoot root;
    hl::reset();
    Cleared cleared;
    cleared.setUp();
    for (int frame = 1; frame <= 200; ++frame) {
        hl::clearRecording();
        cleared.draw();
        const auto& draws = hl::recording().draws;
        ASSERT_EQ(draws.size(), 1u);
        ASSERT_NE(draws[0].file, nullptr);
        if (frame <= 180) {
            EXPECT_EQ(*draws[0].file, "Data/clearNotification.png") << "frame " << frame;
            EXPECT_EQ(cleared.clearFrames, 0);
        } else {
            EXPECT_EQ(*draws[0].file, "Data/clear.jpg") << "frame " << frame;
            EXPECT_EQ(draws[0].x1, 0);
            EXPECT_EQ(draws[0].y1, 0);
            EXPECT_EQ(cleared.clearFrames, frame - 180);
        }
        EXPECT_EQ(cleared.noticeFrames, std::min(frame, 180));
    }
}
