// The records' lines follow the games through the rules' frame events: each
// finished game is handed on once, in the frame that ends it, with how it
// ended, its distance and the frames it was played.

#include "shell/RecordLines.h"

#include <gtest/gtest.h>

#include <vector>

#include "ProgramDriver.h"
#include "ProgramLayout.h"
#include "platform/ScanCodes.h"
#include "store/Records.h"

namespace {

/// Keeps what it is handed.
class KeptResults final : public GameResultSink {
public:
    const Records& add(const GameResult& game) override {
        games.push_back(game);
        records_ = withGame(records_, game);
        return records_;
    }
    std::vector<GameResult> games;

private:
    Records records_;
};

/// A program on the test data whose games records' lines follow, with
/// their recording named "run.keys", keeping what they hand on.
struct FollowedProgram {
    FollowedProgram() {
        lines.setRecording("run.keys");
        run.program.setAddition(0, &lines);
    }
    tessellux_test::ProgramDriver run;
    KeptResults kept;
    RecordLines lines{Records{}, &kept};
};

}  // namespace

TEST(RecordLines, EachGameIsHandedOnOnceAsItEndsWithItsEndingAndItsFrames) {
    struct Case {
        const char* name;
        bool overflow;
        int distance;
        bool cleared;
    };
    const Case cases[] = {
        {"lost", true, 120, false},
        {"won", false, rules::kDistanceGoal, true},
        // Won and lost in one frame: the cleared screen comes, and the game counts as cleared.
        {"won as the pile overflows", true, rules::kDistanceGoal + 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FollowedProgram followed;
        auto& [run, kept, lines] = followed;
        ASSERT_TRUE(run.started());
        for (int game = 1; game <= 2; ++game) {
            SCOPED_TRACE(game);
            run.frame();
            run.frame({platform::key::kZ});
            ASSERT_EQ(run.program.scene(), Scene::Play);
            EXPECT_EQ(lines.gameNumber(), game);
            constexpr int kPlayed = 40;
            for (int frame = 1; frame < kPlayed; ++frame) run.frame();
            ASSERT_EQ(run.program.scene(), Scene::Play);
            EXPECT_EQ(kept.games.size(), static_cast<std::size_t>(game - 1)) << "nothing handed on while it goes on";
            rules::Game& laid = tessellux_test::ProgramLayout::game(run.program);
            tessellux_test::GameLayout::pile(laid).overflow = c.overflow;
            tessellux_test::GameLayout::counters(laid).distance = c.distance;
            run.frame();
            ASSERT_NE(run.program.scene(), Scene::Play);
            ASSERT_EQ(kept.games.size(), static_cast<std::size_t>(game));
            const GameResult& result = kept.games.back();
            EXPECT_EQ(result.cleared, c.cleared);
            EXPECT_EQ(result.distance, c.distance);
            // The frame that ends it is the end screen's first.
            EXPECT_EQ(result.frames, static_cast<std::uint64_t>(kPlayed));
            EXPECT_EQ(result.recording, "run.keys");
            EXPECT_EQ(result.gameInRecording, game);
            // The end screen's frames hand on nothing more, up to the title.
            while (run.program.scene() != Scene::Title) {
                run.frame(run.program.gameOverFrames() >= GameOverScene::kWait ||
                                  run.program.clearFrames() >= ClearedScene::kWait
                              ? std::initializer_list<int>{platform::key::kZ}
                              : std::initializer_list<int>{});
            }
            EXPECT_EQ(kept.games.size(), static_cast<std::size_t>(game));
        }
        EXPECT_EQ(lines.records().gamesPlayed, 2u);
        EXPECT_EQ(lines.records().gamesCleared, c.cleared ? 2u : 0u);
    }
}

// The shell tells of a game given up, which no frame event does: it is
// handed on once, as given up, with its distance and frames so far, and is
// no new best however far it went. Outside play there is nothing to give up.
TEST(RecordLines, AGameGivenUpIsHandedOnOnceAndIsNoNewBest) {
    FollowedProgram followed;
    auto& [run, kept, lines] = followed;
    ASSERT_TRUE(run.started());
    run.frame();
    lines.giveUp(run.program);
    EXPECT_TRUE(kept.games.empty()) << "nothing to give up on the title";
    run.frame({platform::key::kZ});
    ASSERT_EQ(run.program.scene(), Scene::Play);
    for (int frame = 1; frame < 40; ++frame) run.frame();
    tessellux_test::GameLayout::counters(tessellux_test::ProgramLayout::game(run.program)).distance = 300;
    lines.giveUp(run.program);
    lines.giveUp(run.program);
    ASSERT_EQ(kept.games.size(), 1u);
    const GameResult expected{.distance = 300, .cleared = false, .frames = 40, .recording = "run.keys",
                              .gameInRecording = 1, .givenUp = true};
    EXPECT_EQ(kept.games[0], expected);
    EXPECT_FALSE(lines.lastWasNewBest());
    EXPECT_EQ(lines.records().bestDistance, 0);
    EXPECT_EQ(lines.records().gamesGivenUp, 1u);
}
