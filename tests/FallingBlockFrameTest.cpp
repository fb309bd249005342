// FallingBlock's frame: the sweep-end bookkeeping, the ends of a game, the
// picture drawn back to front, whole games played against the headless
// backend, and a steady frame that never touches the heap.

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

class FieldFrame : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset({.seed = 1, .keys = nullptr, .record = record()});
        tessellux_test::startGame(field);
    }
    virtual bool record() const { return true; }

    void frame() {
        field.update();
        field.draw();
    }

    // Whether the last recorded calls started the landing sound.
    bool landed() const {
        for (const hl::SoundCall& call : hl::recording().sounds) {
            if (call.file != nullptr && *call.file == "Data/land.wav") return true;
        }
        return false;
    }

    const tessellux_test::GameDataRoot root;
    FallingBlock field;
};

// Whole games run without recording, as the real game does.
class WholeGame : public FieldFrame {
protected:
    bool record() const override { return false; }

    // Plays until the game is lost; returns the number of updates.
    int playToTheEnd(ScriptedPlayer* player) {
        int updates = 0;
        while (!field.gameOver && updates < 30000) {
            hl::setKeys(player == nullptr ? platform::KeyboardState{} : player->keysFor(field));
            frame();
            ++updates;
        }
        return updates;
    }
};

// Two full columns of alternating colours (no square) from `top` down.
void fillColumns(BlockPile& pile, int left, int top, int rows) {
    for (int row = top; row < rows; ++row) {
        pile.blocks.push_back({row % 2 == 0 ? White : Blue, left, row});
        pile.blocks.push_back({row % 2 == 0 ? Blue : White, left + 1, row});
    }
}

}  // namespace

TEST_F(FieldFrame, ASweepEndTurnsTheSweepIntoTheCounters) {
    struct Case {
        const char* name;
        int timeLeft, distance, sweepErased, longestRun, run;
        bool lastColumnMarked;  // the line leaves a column with marks as it wraps
        int efficiency;
        bool gameOver, cleared;
    };
    const Case cases[] = {
        {"no run", 50, 0, 0, 0, 0, false, 0, false, false},
        {"run 1", 50, 10, 4, 1, 0, false, 2, false, false},
        {"run 2", 50, 10, 4, 2, 0, false, 3, false, false},
        {"a run closed by the last move", 50, 10, 4, 1, 2, false, 3, false, false},
        {"a run still open is dropped", 50, 10, 4, 1, 5, true, 2, false, false},
        {"the last sweep", 1, 100, 20, 3, 0, false, 4, true, false},
        {"the last sweep reaches the goal", 1, 376, 20, 3, 0, false, 4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        field.counters.at(PlayCounter::timeLeft) = c.timeLeft;
        field.counters.at(PlayCounter::distance) = c.distance;
        field.sweepErased = c.sweepErased;
        // The next update moves the line from the last column back to 0.
        field.timeline.column = 15;
        field.timeline.frameCounter = 30 * 700;
        field.timeline.longestRun = c.longestRun;
        field.timeline.run = c.run;
        if (c.lastColumnMarked) field.pile.blocks.push_back({SquareWhite, 15, 11});

        field.update();

        const int erased = c.sweepErased;
        const PlayCounters expected = {
            c.timeLeft - 1, c.distance + erased + c.efficiency, erased, c.efficiency, 50, 400};
        EXPECT_EQ(field.counters, expected);
        EXPECT_EQ((std::vector<int>{field.sweepErased, field.timeline.longestRun, field.timeline.run}),
                  (std::vector<int>{0, 0, 0}));
        EXPECT_FALSE(field.timeline.sweepDone);
        // The panel shows the new values in the same frame.
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(field.status.texts.at(i).text, std::to_string(expected.at(i))) << i;
        }
        EXPECT_EQ(field.gameOver, c.gameOver);
        EXPECT_EQ(field.running, !c.gameOver);
        EXPECT_EQ(field.cleared, c.cleared);
    }
}

TEST_F(FieldFrame, DrawsBackgroundShadeCellsRowByRowThenThePanel) {
    for (const bool showBackground : {true, false}) {
        SCOPED_TRACE(showBackground);
        SetUp();
        field.background = platform::loadImage("Data/gameBackGraph.jpg");
        field.showBackground = showBackground;
        field.update();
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
                const hl::DrawCall& cell = draws.at(next++);
                const int kind = field.cells.at(std::size_t(r)).at(std::size_t(c));
                EXPECT_EQ(field.cellImages.at(std::size_t(r)).at(std::size_t(c)),
                          FallingBlock::kindImages.at(std::size_t(kind)));
                EXPECT_EQ(cell.kind, Kind::Image);
                EXPECT_EQ(std::make_pair(cell.x1, cell.y1), std::make_pair(20 + 25 * c, 110 + 25 * r));
                ASSERT_NE(cell.file, nullptr);
                EXPECT_EQ(*cell.file, tessellux_test::kCellFiles.at(std::size_t(kind))) << r << ", " << c;
            }
        }
        const hl::DrawCall& panel = draws.at(next);
        ASSERT_NE(panel.file, nullptr);
        EXPECT_EQ(*panel.file, "Data/graphTime.bmp");
        EXPECT_EQ(std::make_pair(panel.x1, panel.y1), std::make_pair(440, 110));
    }
}

TEST_F(FieldFrame, TheTimelineCoversEmptyAndBenchCellsButNeverABlock) {
    field.timeline.column = 3;
    field.piece.column = 3;
    for (Block& block : field.piece.blocks) block.kind = White;
    field.pile.blocks = {{SquareBlue, 3, 10}, {White, 3, 11}, {Blue, 4, 1}};
    field.draw();

    CellGrid expected(12, std::vector<int>(16, Empty));
    for (int r = 0; r < 2; ++r) expected.at(std::size_t(r)).assign(16, Bench);
    for (std::size_t r = 2; r < 10; ++r) expected.at(r).at(3) = TimelineMark;
    expected.at(0).at(3) = White;  // the piece, on the line
    expected.at(1).at(3) = White;
    expected.at(0).at(4) = White;
    expected.at(1).at(4) = Blue;  // a pile block wins a cell it shares with the piece
    expected.at(10).at(3) = SquareBlue;
    expected.at(11).at(3) = White;
    EXPECT_EQ(field.cells, expected);
}

TEST_F(FieldFrame, APieceLockingInTheBenchRowsLosesOnlyWhenFourBlocksStayThere) {
    struct Case {
        const char* name;
        int filledFrom;  // columns 8 and 9 hold blocks from this row down
        int lockUpdate;  // the update in which the first piece locks
        bool gameOver;
        std::size_t blocksAfter;
    };
    const Case cases[] = {
        // Resting in row 0 from its first update, it locks after 116 more.
        {"locks in row 0", 2, 117, true, 20},
        // It falls to row 1 on update 121, rests there and locks 21 later.
        {"locks in row 1", 3, 143, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fillColumns(field.pile, 8, c.filledFrom, 12);
        field.draw();

        int updates = 0;
        bool locked = false;
        while (!locked && updates < 300) {
            hl::clearRecording();
            field.update();
            ++updates;
            locked = landed();
            if (!locked) {
                EXPECT_FALSE(field.gameOver) << updates;
                field.draw();
            }
        }
        ASSERT_TRUE(locked);
        EXPECT_EQ(updates, c.lockUpdate);
        EXPECT_EQ(field.gameOver, c.gameOver);
        EXPECT_EQ(field.running, !c.gameOver);
        EXPECT_EQ(field.pile.blocks.size(), c.blocksAfter);
        for (const Block& block : field.pile.blocks) EXPECT_GE(block.row, 2);
        EXPECT_EQ(field.counters.at(PlayCounter::timeLeft), 50);

        // The bench rows are emptied on every update, also after the game ended.
        field.running = false;
        field.pile.blocks.push_back({White, 0, 1});
        field.update();
        EXPECT_EQ(field.pile.blocks.size(), c.blocksAfter);
    }
}

TEST_F(FieldFrame, SquaresAreMarkedOnlyOnceThePileIsAtRest) {
    // A white square floating over an empty part of column 5 and 6, far from
    // the line; the pile's next gravity step comes on the second update.
    field.pile.blocks = {{White, 5, 6}, {White, 6, 6}, {White, 5, 7}, {White, 6, 7}};
    field.pile.frameCounter = 1;
    const auto marked = [this] {
        int count = 0;
        for (const Block& block : field.pile.blocks) count += isMarked(block.kind) ? 1 : 0;
        return count;
    };
    // Four steps bring it to rows 10 and 11; every update until then either
    // makes no step or moves blocks.
    for (int update = 0; update < 8; ++update) {
        field.update();
        EXPECT_EQ(marked(), 0) << update;
    }
    EXPECT_EQ(field.pile.blocks.at(0).row, 10);
    field.update();
    EXPECT_EQ(marked(), 0) << "no step";
    field.update();
    EXPECT_EQ(marked(), 4) << "a step that moved nothing";
}

TEST_F(WholeGame, APlayerWhoDoesNothingOverflowsTheSpawnColumns) {
    const int updates = playToTheEnd(nullptr);
    EXPECT_TRUE(field.gameOver);
    EXPECT_TRUE(field.pile.overflow);
    EXPECT_GT(field.counters.at(PlayCounter::timeLeft), 0);
    EXPECT_LT(updates, 30000);
    for (const Block& block : field.pile.blocks) EXPECT_TRUE(block.column == 8 || block.column == 9);
}

TEST_F(WholeGame, ASurvivingPlayerRunsOutOfTimeAtTheEndOfThe50thSweep) {
    ScriptedPlayer player;
    const int updates = playToTheEnd(&player);
    ASSERT_FALSE(field.pile.overflow);
    // The line's 800th move, tested at t = 23970, ends the 50th sweep.
    EXPECT_EQ(updates, 23971);
    EXPECT_EQ(field.timeline.frameCounter, 23971);
    EXPECT_EQ(field.counters.at(PlayCounter::timeLeft), 0);
    EXPECT_TRUE(field.gameOver);
    EXPECT_FALSE(field.running);
    EXPECT_GT(field.counters.at(PlayCounter::distance), 0);
    EXPECT_EQ(field.cleared, field.counters.at(PlayCounter::distance) >= 400);
    EXPECT_EQ(field.status.texts.at(0).text, "0");
}

TEST_F(WholeGame, ASteadyFrameMakesNoHeapAllocation) {
    ScriptedPlayer player;
    for (int warmUp = 0; warmUp < 300; ++warmUp) {
        hl::setKeys(player.keysFor(field));
        frame();
    }
    // Long enough for pieces to lock, squares to vanish and sweeps to end.
    int pieces = 0;
    const int timeLeft = field.counters.at(PlayCounter::timeLeft);
    const AllocationCount count;
    for (int updates = 0; updates < 3000; ++updates) {
        if (field.piece.frameCount == 0) ++pieces;
        hl::setKeys(player.keysFor(field));
        frame();
    }
    EXPECT_EQ(count.made(), 0u);
    EXPECT_FALSE(field.gameOver);
    EXPECT_GE(pieces, 10);
    EXPECT_LE(field.counters.at(PlayCounter::timeLeft), timeLeft - 5);
    EXPECT_GT(field.counters.at(PlayCounter::distance), 0);
}
