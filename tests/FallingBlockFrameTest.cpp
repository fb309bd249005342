// FallingBlock's frame: the panel after a sweep end, the picture drawn back
// to front, whole games played against the headless backend, and a steady
// frame that never touches the heap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCount.h"
#include "FieldData.h"
#include "ScriptedPlayer.h"
#include "field/FallingBlock.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;
using Kind = hl::DrawCall::Kind;
using tessellux_test::ScriptedPlayer;

namespace {

// Starts a game on a freshly reset backend before each test. The fixed seed makes the random
// pieces the same in every run, so exact counts can be expected.
class FieldFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // record() is called here and not in a constructor, so a derived fixture's override takes
        // effect.
        hl::reset({.seed = 1, .keys = nullptr, .record = record()});
        tessellux_test::startGame(field);
    }
    virtual bool record() const { return true; }

    // One step of the game loop. The update comes first so that the picture shows the state it has
    // just produced.
    void frame() {
        field.update();
        field.draw();
    }

    // Declared before the field, so it is constructed earlier and destroyed later.
    const tessellux_test::GameDataRoot root;
    FallingBlock field;
};

// Whole games run without recording, as the real game does.
class WholeGame : public FieldFrame {
protected:
    // The recording keeps draw calls in a vector, which would grow through a whole game and spoil
    // the heap count below.
    bool record() const override { return false; }

    // Plays until the game is lost; returns the number of updates.
    int playToTheEnd(ScriptedPlayer* player) {
        int updates = 0;
        // The limit ends the loop if a game never finishes. It must stay above 23971, the updates
        // of a game that runs its full time.
        while (!field.gameOver && updates < 30000) {
            // A null player stands for no keys at all; otherwise the player picks its keys from
            // the field as it is before this update.
            hl::setKeys(player == nullptr ? platform::KeyboardState{} : player->keysFor(field));
            frame();
            ++updates;
        }
        return updates;
    }
};

}  // namespace

TEST_F(FieldFrame, ThePanelShowsTheCountersOfASweepEndInTheSameFrame) {
    // What a sweep end does to the counters is tested with the rules
    // (tests/rules/GameTest.cpp); here the panel must show it at once.
    field.counters.at(PlayCounter::distance) = 10;
    field.sweepErased = 4;
    // The next update moves the line from the last column back to 0.
    field.timeline.column = 15;
    // A multiple of the period of 30, so the coming update is one in which the line moves.
    field.timeline.frameCounter = 30 * 700;
    field.timeline.longestRun = 1;

    field.update();

    // The first counter is the time left, down from 50 to 49 by the sweep's end. The last two keep
    // their starting values, 50 and 400.
    const PlayCounters expected = {49, 16, 4, 2, 50, 400};
    EXPECT_EQ(field.counters, expected);
    // The first four counters and the panel's texts share their indexes.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(field.status.texts.at(i).text, std::to_string(expected.at(i))) << i;
    }
}

TEST_F(FieldFrame, DrawsBackgroundShadeCellsRowByRowThenThePanel) {
    for (const bool showBackground : {true, false}) {
        SCOPED_TRACE(showBackground);
        // The framework has already called this once. Calling it again gives each pass a new game,
        // so the second pass doesn't draw what the first one left.
        SetUp();
        field.background = platform::loadImage("Data/gameBackGraph.jpg", 0);
        field.showBackground = showBackground;
        field.update();
        hl::clearRecording();
        field.draw();

        const std::vector<hl::DrawCall>& draws = hl::recording().draws;
        // Three calls for the shade (blend on, picture, blend off), 12 x 16 = 192 cells and 20 for
        // the panel: 216 with the background, 215 without.
        ASSERT_EQ(draws.size(), (showBackground ? 1u : 0u) + 3u + 192u + 20u);
        // Walks through the calls in drawing order, so each check below also proves the place of
        // its call in the sequence.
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
                  (std::vector<int>{int(Kind::Blend), platform::kBlendAlpha, 130}));
        const hl::DrawCall& shade = draws.at(next++);
        EXPECT_EQ(shade.kind, Kind::Stretched);
        // The shade covers the field exactly: 20 + 16 x 25 = 420 and 110 + 12 x 25 = 410.
        EXPECT_EQ((std::vector<int>{shade.x1, shade.y1, shade.x2, shade.y2}),
                  (std::vector<int>{20, 110, 420, 410}));
        ASSERT_NE(shade.file, nullptr);
        EXPECT_EQ(*shade.file, "Data/black.bmp");
        // Blending has to end before the first cell, or the cells would be drawn half transparent
        // like the shade.
        const hl::DrawCall& unblend = draws.at(next++);
        EXPECT_EQ((std::vector<int>{int(unblend.kind), unblend.mode, unblend.param}),
                  (std::vector<int>{int(Kind::Blend), platform::kBlendNone, 0}));
        EXPECT_EQ(hl::blendMode(), platform::kBlendNone);

        for (int r = 0; r < 12; ++r) {
            for (int c = 0; c < 16; ++c) {
                const hl::DrawCall& cell = draws.at(next++);
                // The kind stored in a cell is the index both into kindImages and into the list of
                // expected files.
                const int kind = field.cells.at(std::size_t(r)).at(std::size_t(c));
                EXPECT_EQ(field.cellImages.at(std::size_t(r)).at(std::size_t(c)),
                          FallingBlock::kindImages.at(std::size_t(kind)));
                EXPECT_EQ(cell.kind, Kind::Image);
                // The last cell, row 11 and column 15, lies at 20 + 375 = 395 and 110 + 275 = 385.
                EXPECT_EQ(std::make_pair(cell.x1, cell.y1), std::make_pair(20 + 25 * c, 110 + 25 * r));
                ASSERT_NE(cell.file, nullptr);
                EXPECT_EQ(*cell.file, tessellux_test::kCellFiles.at(std::size_t(kind))) << r << ", " << c;
            }
        }
        // The first of the panel's 20 calls; the others are covered by the total alone.
        const hl::DrawCall& panel = draws.at(next);
        ASSERT_NE(panel.file, nullptr);
        EXPECT_EQ(*panel.file, "Data/graphTime.bmp");
        EXPECT_EQ(std::make_pair(panel.x1, panel.y1), std::make_pair(440, 110));
    }
}

TEST_F(WholeGame, APlayerWhoDoesNothingOverflowsTheSpawnColumns) {
    const int updates = playToTheEnd(nullptr);
    EXPECT_TRUE(field.gameOver);
    EXPECT_TRUE(field.pile.overflow);
    EXPECT_GT(field.counters.at(PlayCounter::timeLeft), 0);
    EXPECT_LT(updates, 30000);
    // Pieces are two cells wide and start in column 8, so without keys they fill columns 8 and 9.
    for (const Block& block : field.pile.blocks) EXPECT_TRUE(block.column == 8 || block.column == 9);
}

TEST_F(WholeGame, ASurvivingPlayerRunsOutOfTimeAtTheEndOfThe50thSweep) {
    ScriptedPlayer player;
    const int updates = playToTheEnd(&player);
    // The exact numbers below hold for a game that lasts its full time, so an overflow stops the
    // test here.
    ASSERT_FALSE(field.pile.overflow);
    // The line's 800th move, tested at t = 23970, ends the 50th sweep.
    EXPECT_EQ(updates, 23971);
    EXPECT_EQ(field.timeline.frameCounter, 23971);
    EXPECT_EQ(field.counters.at(PlayCounter::timeLeft), 0);
    EXPECT_TRUE(field.gameOver);
    EXPECT_FALSE(field.running);
    EXPECT_GT(field.counters.at(PlayCounter::distance), 0);
    // Either result is accepted, as long as it agrees with the distance of 400 that clears the
    // game.
    EXPECT_EQ(field.cleared, field.counters.at(PlayCounter::distance) >= 400);
    EXPECT_EQ(field.status.texts.at(0).text, "0");
}

TEST_F(WholeGame, ASteadyFrameMakesNoHeapAllocation) {
    ScriptedPlayer player;
    // Allocations made in these first 300 frames don't count, which lets containers reach their
    // working size.
    for (int warmUp = 0; warmUp < 300; ++warmUp) {
        hl::setKeys(player.keysFor(field));
        frame();
    }
    // Long enough for pieces to lock, squares to vanish and sweeps to end.
    int pieces = 0;
    const int timeLeft = field.counters.at(PlayCounter::timeLeft);
    const AllocationCount count;
    for (int updates = 0; updates < 3000; ++updates) {
        // Read before the update: a frame count of 0 marks a piece that has just been spawned.
        if (field.piece.frameCount == 0) ++pieces;
        hl::setKeys(player.keysFor(field));
        frame();
    }
    EXPECT_EQ(count.made(), 0u);
    EXPECT_FALSE(field.gameOver);
    EXPECT_GE(pieces, 10);
    // 3000 updates are 100 moves of the line, a little over six sweeps, so at least five must have
    // ended.
    EXPECT_LE(field.counters.at(PlayCounter::timeLeft), timeLeft - 5);
    EXPECT_GT(field.counters.at(PlayCounter::distance), 0);
}
