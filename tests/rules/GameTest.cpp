// A whole game step: what it reports, the cells it leaves for the screen and
// for the next step's piece, the sweep end, the bench rows, and the start of
// a game.

#include "rules/Game.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "CellRows.h"
#include "GameLayout.h"
#include "FallSchedule.h"
#include "PilePicture.h"
#include "StepInputs.h"
#include "core/ProgrammingError.h"

namespace rules {

/// Failures show the counters in their order.
inline void PrintTo(const Counters& counters, std::ostream* out) {
    for (int i = 0; i < Counters::kCount; ++i) *out << (i == 0 ? "{" : ", ") << counters[i];
    *out << "}";
}

}  // namespace rules

using namespace rules_test;

namespace {

/// The events of a step as one comparable value: piece locked, squares
/// marked, blocks erased, sweep ended.
std::tuple<bool, int, int, bool> fieldsOf(const FrameEvents& events) {
    return {events.pieceLocked, events.squaresMarked, events.blocksErased, events.sweepEnded};
}

/// Everything a game holds, as text, to see that a call changed none of it.
std::string describe(const Game& game) {
    std::ostringstream text;
    const auto blocks = [&text](const auto& list) {
        for (const Block& block : list) text << ' ' << block.kind << '@' << block.column << ',' << block.row;
    };
    text << "running " << game.running() << " over " << game.gameOver() << " cleared " << game.cleared() << " erased "
         << game.sweepErased() << "\ncounters";
    for (int i = 0; i < Counters::kCount; ++i) text << ' ' << game.counters()[i];
    const Piece& piece = game.piece();
    text << "\npiece " << piece.column << ',' << piece.row << " t" << piece.frameCount << " i" << piece.fallInterval
         << " land " << piece.landed << '/' << piece.landTimer << " drop " << piece.fastDrop << " spawn "
         << piece.spawnColumn << " blocks";
    blocks(piece.blocks);
    text << "\npile t" << game.pile().frameCounter << " overflow " << game.pile().overflow << " blocks";
    blocks(listed(game.pile()));
    const Timeline& line = game.timeline();
    text << "\nline " << line.column << " of " << line.columns << " t" << line.frameCounter << " run " << line.run
         << '/' << line.longestRun << " done " << line.sweepDone << "\ncells";
    for (const std::vector<int>& row : rowsOf(game.cells())) {
        text << '\n';
        for (const int kind : row) text << kind;
    }
    return text.str();
}

/// Two full columns of alternating colours (no square) from `top` down.
void fillColumns(Pile& pile, int left, int top) {
    for (int row = top; row < kFieldRows; ++row) {
        put(pile, row % 2 == 0 ? White : Blue, left, row);
        put(pile, row % 2 == 0 ? Blue : White, left + 1, row);
    }
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    /// Starts a game on the 16 x 12 field and forgets the first piece's draws.
    void start() {
        game.start(kField, random);
        random.asked.clear();
    }
    FrameEvents step(platform::GameKeys keys = {}) { return game.step(keys, random); }

    /// Plays key-less steps until the game is lost; false if it lasts too long.
    bool loseTheGame() {
        for (int update = 0; update < 30000; ++update) {
            step();
            if (game.gameOver()) return true;
        }
        return false;
    }

    /// The kinds of the piece's four blocks, in block order.
    std::vector<int> pieceKinds() const {
        std::vector<int> kinds;
        for (const Block& block : game.piece().blocks) kinds.push_back(block.kind);
        return kinds;
    }

    Game game;
    ScriptedRandom random;
};

}  // namespace

// ---- What a step reports ------------------------------------------------------

TEST_F(GameTest, AStepReportsWhatHappenedInIt) {
    // Squares far from the piece, which waits in the middle of the bench rows,
    // and from the line, which moves from column 0 to 1; the pile is at rest
    // and makes a gravity step in this frame.
    const auto squaresNeedingMarks = [](Game& g) { put(GameLayout::pile(g), 12, 10, {"www", "www"}); };
    const auto markedSquareAtTheLine = [](Game& g) {
        put(GameLayout::pile(g), 5, 10, {"WW", "WW"});
        GameLayout::timeline(g).column = 5;  // this step moves it onto column 6, the square's right edge
    };
    const auto pieceAboutToLock = [](Game& g) {
        GameLayout::piece(g).row = kFieldRows - 2;
        GameLayout::piece(g).landed = true;
        GameLayout::piece(g).landTimer = kLockDelay;
    };
    struct Case {
        const char* name;
        std::function<void(Game&)> setUp;
        std::tuple<bool, int, int, bool> events;
        std::vector<int> draws;
    };
    const Case cases[] = {
        {"nothing", [](Game&) {}, {false, 0, 0, false}, {}},
        {"two windows marked", squaresNeedingMarks, {false, 2, 0, false}, {}},
        {"a window marked before", [](Game& g) { put(GameLayout::pile(g), 12, 10, {"WW", "WW"}); }, {false, 0, 0, false}, {}},
        {"a square erased", markedSquareAtTheLine, {false, 0, 4, false}, {}},
        {"a lock draws the next piece: preset, then turns", pieceAboutToLock, {true, 0, 0, false}, {15, 3}},
        {"all at once",
         [&](Game& g) {
             squaresNeedingMarks(g);
             markedSquareAtTheLine(g);
             pieceAboutToLock(g);
         },
         {true, 2, 4, false},
         {15, 3}},
    };
    // The erasing cases erase the square in columns 5 and 6 of rows 10 and 11.
    CellMask square;
    for (int row : {10, 11}) {
        for (int column : {5, 6}) square.add(row, column);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        c.setUp(game);
        const FrameEvents events = step();
        EXPECT_EQ(fieldsOf(events), c.events);
        EXPECT_TRUE(events.erasedCells == (events.blocksErased > 0 ? square : CellMask{}));
        EXPECT_EQ(random.asked, c.draws);
    }
}

TEST_F(GameTest, OnlyTheFirstStepOfAGameSaysItStarted) {
    std::vector<bool> started;
    for (int games = 0; games < 2; ++games) {
        start();
        for (int update = 0; update < 3; ++update) started.push_back(step().gameStarted);
    }
    EXPECT_EQ(started, (std::vector<bool>{true, false, false, true, false, false}));
}

TEST_F(GameTest, ALockedPieceGoesToThePileAndTheNextPieceComesFromTheNextTwoDraws) {
    GameLayout::piece(game).column = 4;
    GameLayout::piece(game).row = kFieldRows - 2;  // resting on the bottom row
    const std::vector<int> lockedKinds = pieceKinds();
    random.queue({12, 2});  // preset 5, two quarter turns

    int updates = 0;
    bool locked = false;
    while (!locked && updates < 100) {
        locked = step().pieceLocked;
        ++updates;
    }
    EXPECT_EQ(updates, 1 + kLockDelay + 1) << "rests from its first update, locks once it rested longer than the delay";
    EXPECT_EQ(random.asked, (std::vector<int>{15, 3}));
    EXPECT_EQ(listed(game.pile()), (std::vector<Block>{{lockedKinds[0], 4, 10},
                                                     {lockedKinds[1], 5, 10},
                                                     {lockedKinds[2], 5, 11},
                                                     {lockedKinds[3], 4, 11}}));
    EXPECT_EQ(pieceKinds(), (std::vector<int>{White, White, Blue, White}));
    EXPECT_EQ(game.piece().column, kFieldColumns / 2);
    EXPECT_EQ(game.piece().row, 0);
    EXPECT_EQ(game.piece().frameCount, 0);
    EXPECT_EQ(game.piece().fallInterval, kFallInterval);
    EXPECT_FALSE(step().pieceLocked) << "the new piece has not landed";
}

// ---- The cells --------------------------------------------------------------

TEST_F(GameTest, TheTimelineCoversEmptyAndBenchCellsButNeverABlock) {
    // Neither the line nor the pile's gravity moves in this step, and the
    // marks on the line wait for the ones in the next column.
    GameLayout::timeline(game).frameCounter = 1;
    GameLayout::timeline(game).column = 3;
    GameLayout::pile(game).frameCounter = 1;
    GameLayout::piece(game).column = 3;
    GameLayout::piece(game).row = 5;
    for (Block& block : GameLayout::piece(game).blocks) block.kind = White;
    put(GameLayout::pile(game), Blue, 4, 6);  // in a cell of the piece
    put(GameLayout::pile(game), SquareBlue, 3, 10);
    put(GameLayout::pile(game), White, 3, 11);
    put(GameLayout::pile(game), SquareWhite, 4, 11);

    EXPECT_EQ(fieldsOf(step()), std::make_tuple(false, 0, 0, false));

    CellRows expected(kFieldRows, std::vector<int>(kFieldColumns, Empty));
    for (int r = 0; r < kBenchRows; ++r) expected.at(std::size_t(r)).assign(kFieldColumns, Bench);
    for (std::size_t r = 0; r < kFieldRows; ++r) expected.at(r).at(3) = TimelineMark;
    expected.at(5).at(3) = White;  // the piece, on the line
    expected.at(6).at(3) = White;
    expected.at(5).at(4) = White;
    expected.at(6).at(4) = Blue;  // a pile block wins a cell it shares with the piece
    expected.at(10).at(3) = SquareBlue;
    expected.at(11).at(3) = White;
    expected.at(11).at(4) = SquareWhite;
    EXPECT_EQ(rowsOf(game.cells()), expected);
}

TEST_F(GameTest, ThePieceSteersByTheCellsTheLastStepLeftNotByThePile) {
    // The piece waits in rows 4 and 5, shown there by a first step; a block
    // at (5, 7) lies beside its bottom-left block.
    struct Case {
        const char* name;
        bool inCells, inPile;
        bool moves;
    };
    const Case cases[] = {
        {"nothing beside it", false, false, true},
        {"a block the cells show", true, false, false},
        {"a pile block the cells do not show yet", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        GameLayout::piece(game).row = 4;
        step();
        if (c.inCells) GameLayout::cells(game).at(5, 7) = White;
        if (c.inPile) put(GameLayout::pile(game), White, 7, 5);
        step(held({GameKey::Left}));
        EXPECT_EQ(game.piece().column, c.moves ? 7 : 8);
    }

    // The step rebuilt the cells without the block only they showed.
    start();
    GameLayout::piece(game).row = 4;
    step();
    GameLayout::cells(game).at(5, 7) = White;
    step(held({GameKey::Left}));
    step();
    step(held({GameKey::Left}));
    EXPECT_EQ(game.piece().column, 7);
}

// ---- A game's end and its sweeps -------------------------------------------------

TEST_F(GameTest, ASweepEndTurnsTheSweepIntoTheCounters) {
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
        start();
        GameLayout::counters(game).timeLeft = c.timeLeft;
        GameLayout::counters(game).distance = c.distance;
        GameLayout::sweepErased(game) = c.sweepErased;
        // This step moves the line from the last column back to 0.
        GameLayout::timeline(game).column = kFieldColumns - 1;
        GameLayout::timeline(game).frameCounter = kTimelinePeriod * 700;
        GameLayout::timeline(game).longestRun = c.longestRun;
        GameLayout::timeline(game).run = c.run;
        if (c.lastColumnMarked) put(GameLayout::pile(game), SquareWhite, kFieldColumns - 1, kFieldRows - 1);

        EXPECT_TRUE(step().sweepEnded);

        const int erased = c.sweepErased;
        const Counters expected = {c.timeLeft - 1, c.distance + erased + c.efficiency, erased, c.efficiency,
                                   kTimeLimit, kDistanceGoal};
        EXPECT_EQ(game.counters(), expected);
        EXPECT_EQ((std::vector<int>{game.sweepErased(), game.timeline().longestRun, game.timeline().run}),
                  (std::vector<int>{0, 0, 0}));
        EXPECT_FALSE(game.timeline().sweepDone);
        EXPECT_EQ(game.gameOver(), c.gameOver);
        EXPECT_EQ(game.running(), !c.gameOver);
        EXPECT_EQ(game.cleared(), c.cleared);
    }
}

TEST_F(GameTest, TheStepThatEndsAGameSaysHowOnceAndTheGameKeepsIt) {
    struct Case {
        const char* name;
        bool overflow;  // the pile overflowed (it does at the step's end)
        int timeLeft;
        int distance;
        Ending ending;
        bool gameOver;
    };
    const Case cases[] = {
        {"goes on", false, 5, 10, Ending::None, false},
        {"overflow", true, 5, 10, Ending::Overflow, true},
        {"time up", false, 0, 10, Ending::TimeUp, true},
        {"overflow as the time runs out", true, 0, 10, Ending::Overflow, true},
        // The goal reached: the game is won, whatever else the step did.
        {"goal", false, 5, kDistanceGoal, Ending::Cleared, false},
        {"goal as the time runs out", false, 0, kDistanceGoal, Ending::Cleared, true},
        {"goal as the pile overflows", true, 5, kDistanceGoal + 3, Ending::Cleared, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        EXPECT_EQ(game.ending(), Ending::None);
        GameLayout::pile(game).overflow = c.overflow;
        GameLayout::counters(game).timeLeft = c.timeLeft;
        GameLayout::counters(game).distance = c.distance;
        EXPECT_EQ(step().ending, c.ending);
        EXPECT_EQ(game.ending(), c.ending);
        EXPECT_EQ(game.gameOver(), c.gameOver);
        // Told once; a loss after a won game's end changes nothing of it.
        GameLayout::pile(game).overflow = true;
        const Ending next = step().ending;
        if (c.ending == Ending::None) {
            EXPECT_EQ(next, Ending::Overflow);
        } else {
            EXPECT_EQ(next, Ending::None);
            EXPECT_EQ(game.ending(), c.ending);
        }
    }
}

TEST_F(GameTest, APieceLockingInTheBenchRowsLosesOnlyWhenFourBlocksStayThere) {
    struct Case {
        const char* name;
        int filledFrom;  // the piece's two columns hold blocks from this row down
        int lockUpdate;  // the update in which the first piece locks
        bool gameOver;
        std::size_t blocksAfter;
    };
    const Case cases[] = {
        // Resting in row 0 from its first update, it locks after the bench wait.
        {"locks in row 0", 2, 1 + kBenchWait + 1, true, 20},
        // It falls to row 1 on its first fall, rests there and locks after the
        // rest delay.
        {"locks in row 1", 3, kFirstFall + 1 + kLockDelay + 1, false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        fillColumns(GameLayout::pile(game), kFieldColumns / 2, c.filledFrom);
        game.pile().writeInto(GameLayout::cells(game));  // as the last step would have shown them

        int updates = 0;
        bool locked = false;
        while (!locked && updates < 300) {
            locked = step().pieceLocked;
            ++updates;
            if (!locked) {
                EXPECT_FALSE(game.gameOver()) << updates;
            }
        }
        ASSERT_TRUE(locked);
        EXPECT_EQ(updates, c.lockUpdate);
        EXPECT_EQ(game.gameOver(), c.gameOver);
        EXPECT_EQ(game.running(), !c.gameOver);
        EXPECT_EQ(game.pile().size(), c.blocksAfter);
        for (const Block& block : listed(game.pile())) EXPECT_GE(block.row, kBenchRows);
        EXPECT_EQ(game.counters().timeLeft, kTimeLimit);

        // The bench rows are emptied on every step, also after the game ended.
        GameLayout::running(game) = false;
        put(GameLayout::pile(game), White, 0, 1);
        step();
        EXPECT_EQ(game.pile().size(), c.blocksAfter);
    }
}

TEST_F(GameTest, SquaresAreMarkedOnlyOnceThePileIsAtRest) {
    // A white square floating over an empty part of columns 5 and 6, far
    // from the line; the pile's next gravity step comes on the second update.
    put(GameLayout::pile(game), 5, 6, {"ww", "ww"});
    GameLayout::pile(game).frameCounter = 1;
    // Four steps bring it to rows 10 and 11; every update until then either
    // makes no step or moves blocks.
    for (int update = 0; update < 8; ++update) {
        EXPECT_EQ(step().squaresMarked, 0) << update;
    }
    EXPECT_EQ(picture(game.pile(), 5, 10, 2, 2), (std::vector<std::string>{"ww", "ww"}));
    EXPECT_EQ(step().squaresMarked, 0) << "no step";
    EXPECT_EQ(picture(game.pile(), 5, 10, 2, 2), (std::vector<std::string>{"ww", "ww"}));
    EXPECT_EQ(step().squaresMarked, 1) << "a step that moved nothing";
    EXPECT_EQ(picture(game.pile(), 5, 10, 2, 2), (std::vector<std::string>{"WW", "WW"}));
}

// ---- Starting a game ------------------------------------------------------------

TEST_F(GameTest, StartBeginsAFreshGameWithEveryCellEmpty) {
    ASSERT_TRUE(loseTheGame());
    ASSERT_GT(game.pile().size(), 0u);
    for (const FieldSize size : {kField, FieldSize{5, 4}}) {
        SCOPED_TRACE(testing::Message() << size.columns << " x " << size.rows);
        // As if the last step had shown a block under the new piece.
        GameLayout::cells(game).at(kBenchRows, size.columns / 2) = White;
        random.asked.clear();
        game.start(size, random);
        EXPECT_EQ(random.asked, (std::vector<int>{15, 3})) << "the first piece";
        EXPECT_EQ(game.counters(), Counters{});
        EXPECT_TRUE(game.running());
        EXPECT_FALSE(game.gameOver() || game.cleared());
        EXPECT_EQ(game.sweepErased(), 0);
        EXPECT_EQ(game.pile().size(), 0u);
        EXPECT_FALSE(game.pile().overflow);
        EXPECT_EQ(game.pile().fieldSize(), size);
        EXPECT_EQ((std::vector<int>{game.timeline().column, game.timeline().frameCounter, game.timeline().columns}),
                  (std::vector<int>{0, 0, size.columns}));
        EXPECT_EQ((std::vector<int>{game.piece().column, game.piece().row, game.piece().frameCount}),
                  (std::vector<int>{size.columns / 2, 0, 0}));
        EXPECT_EQ(rowsOf(game.cells()), CellRows(std::size_t(size.rows), std::vector<int>(std::size_t(size.columns), Empty)));

        // The first step reads that empty field: the piece rests on nothing.
        step();
        EXPECT_FALSE(game.piece().landed);
    }
}

TEST_F(GameTest, StartRefusesAFieldItCannotHoldAndChangesNothing) {
    const std::string tooSmall = "指定した広さが正の数になっていません。\n\n(ﾟдﾟ；) <土地をください";
    const std::string tooLarge = "指定した広さが大きすぎます。";
    struct Case {
        FieldSize size;
        const std::string* reason;  // nullptr: the field is accepted
    };
    const Case cases[] = {
        {{0, kFieldRows}, &tooSmall},
        {{kFieldColumns, -1}, &tooSmall},
        {{kMinColumns - 1, kFieldRows}, &tooSmall},
        {{kFieldColumns, kMinRows - 1}, &tooSmall},
        {{kMinColumns - 1, kMaxRows + 1}, &tooSmall},
        {{kMaxColumns + 1, kFieldRows}, &tooLarge},
        {{kFieldColumns, kMaxRows + 1}, &tooLarge},
        {{kMinColumns, kMinRows}, nullptr},
        {{kMaxColumns, kMaxRows}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.columns << " x " << c.size.rows);
        // A game under way, with something in every part.
        start();
        put(GameLayout::pile(game), 0, 10, {"wb", "bw"});
        for (int update = 0; update < 40; ++update) step(held({GameKey::Left}));
        GameLayout::counters(game).distance = 123;
        GameLayout::counters(game).timeLeft = 9;
        GameLayout::sweepErased(game) = 7;
        GameLayout::cleared(game) = true;
        const std::string before = describe(game);
        random.asked.clear();

        if (c.reason == nullptr) {
            game.start(c.size, random);
            EXPECT_EQ(game.cells().size(), c.size);
            // A game on the edge sizes stays inside the grids, to its end.
            for (int update = 0; update < 300; ++update) step(held({GameKey::TurnLeft}));
            continue;
        }
        try {
            game.start(c.size, random);
            ADD_FAILURE() << "accepted";
        } catch (const ProgrammingError& error) {
            const std::string text = error.what();
            EXPECT_TRUE(text.starts_with(Game::kStartErrorPrefix)) << text;
            EXPECT_TRUE(text.ends_with(*c.reason)) << text;
        }
        EXPECT_EQ(describe(game), before);
        EXPECT_TRUE(random.asked.empty());
    }
}

TEST_F(GameTest, ThePieceKeepsItsHoldCountersFromOneGameToTheNext) {
    // Right and Z pressed afresh in the last frame of one game and still
    // held in the first frame of the next: held keys, not new presses.
    const platform::GameKeys keys = held({GameKey::Right, GameKey::TurnLeft});
    const std::vector<int> firstKinds = pieceKinds();
    step(keys);
    ASSERT_EQ(game.piece().column, kFieldColumns / 2 + 1) << "a fresh press in the first game";
    ASSERT_NE(pieceKinds(), firstKinds);

    start();
    const std::vector<int> kinds = pieceKinds();
    step(keys);
    EXPECT_EQ(game.piece().keyHold[GameKey::Right], 2);
    EXPECT_EQ(game.piece().keyHold[GameKey::TurnLeft], 2);
    EXPECT_EQ(game.piece().column, kFieldColumns / 2);
    EXPECT_EQ(pieceKinds(), kinds);

    step();
    step(keys);
    EXPECT_EQ(game.piece().column, kFieldColumns / 2 + 1) << "released and pressed again";
    EXPECT_NE(pieceKinds(), kinds);
}
