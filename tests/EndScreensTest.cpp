// The game-over and cleared screens: centring, a fresh start at every game,
// and the cleared screen's change from notification to picture over the
// field.

#include <gtest/gtest.h>

#include <algorithm>

#include "FieldData.h"
#include "field/PlayField.h"
#include "platform/headless/Headless.h"
#include "scenes/ClearedScene.h"
#include "scenes/GameOverScene.h"

namespace hl = platform::headless;

// A position is the window's centre, 320, 240, less half the picture's size. For the 301 x 120
// picture that is 320 - 150 = 170, with the half pixel dropped, and 240 - 60 = 180; for the 200 x
// 50 notification it is 220, 215.
TEST(EndScreens, CentreTheirPicturesOrTheFallbackTextAtTheWindowsCentre) {
    struct Case {
        const char* root;
        int gameOverX, gameOverY;
        int noticeX, noticeY;
    };
    // The test game-over picture is 301 x 120 and the notification 200 x 50;
    // without them the size counts as 0 x 0.
    const Case cases[] = {{tessellux_test::kGameData, 170, 180, 220, 215},
                          {TESSELLUX_TEST_DATA "/no-such-folder", 320, 240, 320, 240}};
    PlayField field;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // Must come before the two setUp calls, whose positions depend on whether the pictures are
        // found.
        platform::setAssetRoot(c.root);
        hl::reset();
        GameOverScene gameOver(field);
        ClearedScene cleared(field);
        gameOver.setUp();
        cleared.setUp();
        EXPECT_EQ(std::make_pair(gameOver.image.x, gameOver.image.y), std::make_pair(c.gameOverX, c.gameOverY));
        EXPECT_EQ(std::make_pair(cleared.notice.x, cleared.notice.y), std::make_pair(c.noticeX, c.noticeY));
        // The cleared picture is placed at the corner in both cases; the centring concerns just
        // the notification.
        EXPECT_EQ(std::make_pair(cleared.image.x, cleared.image.y), std::make_pair(0, 0));
    }
    // The folder chosen in the loop would otherwise stay set for the tests that follow.
    platform::setAssetRoot("");
}

TEST(EndScreens, SetUpAgainResetsTheCountersAndTheKeys) {
    const tessellux_test::GameDataRoot root;
    hl::reset();
    PlayField field;
    tessellux_test::startGame(field);
    GameOverScene gameOver(field);
    ClearedScene cleared(field);
    // The same two scene objects go through three rounds, so from the second round on setUp meets
    // the counters and keys left by the round before.
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        gameOver.setUp();
        cleared.setUp();
        EXPECT_EQ(gameOver.frames, 0);
        EXPECT_EQ(cleared.noticeFrames, 0);
        EXPECT_EQ(cleared.clearFrames, 0);
        EXPECT_EQ(gameOver.keys[platform::GameKey::TurnLeft], KeyCounters::kGuard);
        EXPECT_EQ(cleared.keys[platform::GameKey::TurnLeft], KeyCounters::kGuard);
        // A played screen, with a key seen in its last frame.
        hl::setKeys({platform::key::kZ});
        // 200 runs go past the 180 frames of the notification, so both of the cleared screen's
        // counters have moved before the next setUp.
        for (int i = 0; i < 200; ++i) {
            gameOver.run();
            cleared.run();
        }
        hl::setKeys({});
        // A run without keys brings the TurnLeft counter to 0, the value that the next round's
        // setUp must replace with kGuard.
        gameOver.run();
        cleared.run();
        ASSERT_EQ(gameOver.keys[platform::GameKey::TurnLeft], 0);
        ASSERT_GT(cleared.clearFrames, 0);
    }
}

TEST(EndScreens, ClearedShowsTheNoticeOverTheFieldFor180FramesThenItsPicture) {
    const tessellux_test::GameDataRoot root;
    hl::reset();
    PlayField field;
    tessellux_test::startGame(field);
    ClearedScene cleared(field);
    cleared.setUp();
    hl::clearRecording();
    field.draw();
    // Measured by drawing the field alone. The field isn't updated in this test, so the same
    // number of calls is expected under the screen in every frame.
    const std::size_t fieldDraws = hl::recording().draws.size();
    ASSERT_GT(fieldDraws, 0u);

    for (int frame = 1; frame <= 200; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Without this the calls of earlier frames would be counted too.
        hl::clearRecording();
        EXPECT_EQ(cleared.run(), Scene::Cleared);
        const auto& draws = hl::recording().draws;
        ASSERT_EQ(draws.size(), fieldDraws + 1) << "the field, then the screen";
        // The last call lies on top, so this is the screen's own picture and not a part of the
        // field.
        const hl::DrawCall& screen = draws.back();
        ASSERT_NE(screen.file, nullptr);
        if (frame <= 180) {
            EXPECT_EQ(*screen.file, "Data/clearNotification.png");
            EXPECT_EQ(std::make_pair(screen.x1, screen.y1), std::make_pair(220, 215));
            EXPECT_EQ(cleared.clearFrames, 0);
        } else {
            EXPECT_EQ(*screen.file, "Data/clear.jpg");
            EXPECT_EQ(std::make_pair(screen.x1, screen.y1), std::make_pair(0, 0));
            // Frame 181 is the first with the picture and gives 1; frame 200 gives 20.
            EXPECT_EQ(cleared.clearFrames, frame - 180);
        }
        // The notification's counter stops at 180 instead of running on.
        EXPECT_EQ(cleared.noticeFrames, std::min(frame, 180));
    }
}
