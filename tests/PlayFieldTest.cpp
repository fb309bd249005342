// The play field's frame: the panel after a sweep end, the picture drawn back
// to front, whole games played against the headless backend, and a steady
// frame that never touches the heap.

#include "field/PlayField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "FieldData.h"
#include "ProgramLayout.h"
#include "ScriptedPlayer.h"
#include "platform/headless/Headless.h"
#include "scenes/KitRandom.h"

namespace hl = platform::headless;
using Kind = hl::DrawCall::Kind;
using tessellux_test::ScriptedPlayer;

namespace {

class FieldFrame : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset({.seed = 1, .keys = nullptr, .record = record()});
        tessellux_test::startGame(field);
    }
    virtual bool record() const { return true; }

    /// One frame of play as the play scene runs it: the step with `keys`,
    /// its sounds, the picture.
    void frame(platform::GameKeys keys = {}) {
        field.sounds().play(field.update(keys, random));
        field.draw();
    }

    const tessellux_test::GameDataRoot root;
    KitRandom random;
    PlayField field;
    const rules::Game& game = field.game();
};

// Whole games run without recording, as the real game does.
class WholeGame : public FieldFrame {
protected:
    bool record() const override { return false; }

    // Plays until the game is lost; returns the number of updates.
    int playToTheEnd(ScriptedPlayer* player) {
        int updates = 0;
        while (!game.gameOver() && updates < 30000) {
            frame(player == nullptr ? platform::GameKeys{} : player->keysFor(game));
            ++updates;
        }
        return updates;
    }
};

}  // namespace

TEST_F(FieldFrame, ThePanelShowsTheCountersOfASweepEndInTheSameFrame) {
    // What a sweep end does to the counters is tested with the rules
    // (tests/rules/GameTest.cpp); here the panel must show it at once.
    rules::Game& laid = tessellux_test::FieldLayout::game(field);
    tessellux_test::GameLayout::counters(laid).distance = 10;
    tessellux_test::GameLayout::sweepErased(laid) = 4;
    // The next update moves the line from the last column back to 0.
    tessellux_test::GameLayout::timeline(laid).column = 15;
    tessellux_test::GameLayout::timeline(laid).frameCounter = 30 * 700;
    tessellux_test::GameLayout::timeline(laid).longestRun = 1;

    const rules::FrameEvents events = field.update({}, random);

    EXPECT_TRUE(events.sweepEnded);
    const rules::Counters expected = {49, 16, 4, 2, 50, 400};
    EXPECT_EQ(game.counters(), expected);
    for (int i = 0; i < rules::Counters::kCount; ++i) {
        EXPECT_EQ(field.status().numbers.at(static_cast<std::size_t>(i)).text, std::to_string(expected[i])) << i;
    }
    EXPECT_EQ(field.status().timeBar.value, 49);
    EXPECT_EQ(field.status().distanceBar.value, 16);
}

TEST_F(FieldFrame, DrawsBackgroundShadeCellsRowByRowThenThePanel) {
    for (const bool showBackground : {true, false}) {
        SCOPED_TRACE(showBackground);
        SetUp();
        // A game starts with its background hidden.
        if (showBackground) field.showBackground(platform::loadImage("Data/gameBackGraph.jpg"));
        field.update({}, random);
        hl::clearRecording();
        field.draw();

        const std::vector<hl::DrawCall>& draws = hl::recording().draws;
        ASSERT_EQ(draws.size(), (showBackground ? 1u : 0u) + 3u + 192u + 20u);
        std::size_t next = 0;
        if (showBackground) {
            const hl::DrawCall& back = draws.at(next++);
            EXPECT_EQ(back.kind, Kind::Image);
            EXPECT_EQ(std::make_pair(back.x1, back.y1), std::make_pair(0, 0));
            ASSERT_NE(back.file, nullptr);
            EXPECT_EQ(*back.file, "Data/gameBackGraph.jpg");
        }
        const hl::DrawCall& blend = draws.at(next++);
        EXPECT_EQ((std::vector<int>{int(blend.kind), blend.mode, blend.param}),
                  (std::vector<int>{int(Kind::Blend), int(platform::BlendMode::Alpha), 130}));
        const hl::DrawCall& shade = draws.at(next++);
        EXPECT_EQ(shade.kind, Kind::Stretched);
        EXPECT_EQ((std::vector<int>{shade.x1, shade.y1, shade.x2, shade.y2}),
                  (std::vector<int>{20, 110, 420, 410}));
        ASSERT_NE(shade.file, nullptr);
        EXPECT_EQ(*shade.file, "Data/black.bmp");
        const hl::DrawCall& unblend = draws.at(next++);
        EXPECT_EQ((std::vector<int>{int(unblend.kind), unblend.mode, unblend.param}),
                  (std::vector<int>{int(Kind::Blend), int(platform::BlendMode::None), 0}));
        EXPECT_EQ(hl::blendMode(), platform::BlendMode::None);

        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 16; ++c) {
                SCOPED_TRACE(testing::Message() << r << ", " << c);
                const hl::DrawCall& cell = draws.at(next++);
                const auto kind = static_cast<std::size_t>(game.cells().at(r, c));
                EXPECT_EQ(field.sprites().at(r, c).handle, field.kindImages().at(kind));
                EXPECT_EQ(cell.kind, Kind::Image);
                EXPECT_EQ(std::make_pair(cell.x1, cell.y1), std::make_pair(20 + 25 * c, 110 + 25 * r));
                ASSERT_NE(cell.file, nullptr);
                EXPECT_EQ(*cell.file, tessellux_test::kCellFiles.at(kind));
            }
        }
        const hl::DrawCall& panel = draws.at(next);
        ASSERT_NE(panel.file, nullptr);
        EXPECT_EQ(*panel.file, "Data/graphTime.bmp");
        EXPECT_EQ(std::make_pair(panel.x1, panel.y1), std::make_pair(440, 110));
    }
}

TEST_F(WholeGame, APlayerWhoDoesNothingOverflowsTheSpawnColumns) {
    const int updates = playToTheEnd(nullptr);
    EXPECT_TRUE(game.gameOver());
    EXPECT_TRUE(game.pile().overflow);
    EXPECT_GT(game.counters().timeLeft, 0);
    EXPECT_LT(updates, 30000);
    EXPECT_GT(game.pile().size(), 0u);
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 16; ++column) {
            if (game.pile().kindAt(row, column) == rules::Empty) continue;
            EXPECT_TRUE(column == 8 || column == 9) << "a block at " << row << ", " << column;
        }
    }
}

TEST_F(WholeGame, ASurvivingPlayerRunsOutOfTimeAtTheEndOfThe50thSweep) {
    ScriptedPlayer player;
    const int updates = playToTheEnd(&player);
    ASSERT_FALSE(game.pile().overflow);
    // The line's 800th move, tested at t = 23970, ends the 50th sweep.
    EXPECT_EQ(updates, 23971);
    EXPECT_EQ(game.timeline().frameCounter, 23971);
    EXPECT_EQ(game.counters().timeLeft, 0);
    EXPECT_TRUE(game.gameOver());
    EXPECT_FALSE(game.running());
    EXPECT_GT(game.counters().distance, 0);
    EXPECT_EQ(game.cleared(), game.counters().distance >= 400);
    EXPECT_EQ(field.status().numbers.at(0).text, "0");
}

TEST_F(WholeGame, ASteadyFrameMakesNoHeapAllocation) {
    ScriptedPlayer player;
    for (int warmUp = 0; warmUp < 300; ++warmUp) frame(player.keysFor(game));
    // Long enough for pieces to lock, squares to vanish and sweeps to end.
    int pieces = 0;
    const int timeLeft = game.counters().timeLeft;
    const AllocationCount count;
    for (int updates = 0; updates < 3000; ++updates) {
        if (game.piece().frameCount == 0) ++pieces;
        frame(player.keysFor(game));
    }
    EXPECT_EQ(count.made(), 0u);
    EXPECT_FALSE(game.gameOver());
    EXPECT_GE(pieces, 10);
    EXPECT_LE(game.counters().timeLeft, timeLeft - 5);
    EXPECT_GT(game.counters().distance, 0);
}
