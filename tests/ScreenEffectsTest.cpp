// The screens' effects against the rules: the flash of an erase covers
// exactly the cells the rules emptied and fades over its frames, marked
// blocks the Timeline has reached light up, nothing shows when the effects
// are off; and each way a game ends is told on its end screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ProgramLayout.h"
#include "ProgramDriver.h"
#include "platform/ScanCodes.h"
#include "platform/TextWidth.h"
#include "rules/CellKind.h"
#include "rules/RuleConstants.h"
#include "shell/RecordLines.h"
#include "shell/ScreenEffects.h"

namespace hl = platform::headless;

namespace {

using Cell = std::pair<int, int>;  // row, column

/// Leaves the title with a fresh Z: a frame without it, then one with it.
void startGame(tessellux_test::ProgramDriver& run) {
    run.frame();
    run.frame({platform::key::kZ});
    ASSERT_EQ(run.program.scene(), Scene::Play);
}

/// The effects' pictures in the test data.
bool isEffectPicture(const hl::DrawCall& draw) { return draw.file != nullptr && draw.file->rfind("Data/fx", 0) == 0; }

/// How a 2 x 2 square in columns 5 and 6 of the two bottom rows meets the
/// Timeline.
struct Layout {
    const char* name;
    int kind;             ///< the square's blocks
    int lineColumn;       ///< where the line stands
    int lineCounter;      ///< the line's frame count: a move when a multiple of 30
    int framesBefore;     ///< frames before the one that erases
    int collectedColumn;  ///< the column lit as collected before it, -1 none
    int pieceRow;         ///< the falling piece's top row over columns 5 and 6; -1: left where it spawned
};

constexpr Layout kLayouts[] = {
    // Marked, the line on its left column a frame before it moves on: the
    // next frame keeps it (column 6 holds marks), the one after moves the
    // line to column 6 and the rules erase it.
    {"marked, the line arriving", rules::SquareWhite, 5, rules::kTimelinePeriod - 1, 1, 5, -1},
    // Unmarked, the line on its right column: the next frame shows it as it
    // is; the one after, a gravity step that moves nothing marks it and the
    // line erases it at once.
    {"marked and erased at once", rules::Blue, 6, 1, 1, -1, -1},
    // The same under the falling piece, which stands in the square's columns
    // and never was in the pile: only the square's cells flash, not the
    // piece's, though the piece's cells too held blocks the frame before
    // and hold none of the pile's.
    {"marked and erased at once under the piece", rules::Blue, 6, 1, 1, -1, 5},
};

/// Starts a game with `layout`'s square; returns its cells.
std::set<Cell> layOutSquare(tessellux_test::ProgramDriver& run, const Layout& layout) {
    startGame(run);
    using tessellux_test::GameLayout;
    rules::Game& game = tessellux_test::ProgramLayout::game(run.program);
    const int bottom = rules::kFieldRows - 1;
    std::set<Cell> square;
    for (int r : {bottom - 1, bottom}) {
        for (int c : {5, 6}) {
            GameLayout::pile(game).put(r, c, layout.kind);
            square.insert({r, c});
        }
    }
    GameLayout::timeline(game).column = layout.lineColumn;
    GameLayout::timeline(game).frameCounter = layout.lineCounter;
    // The next frame makes no gravity step (so marks nothing), the one after does.
    GameLayout::pile(game).frameCounter = 1;
    if (layout.pieceRow >= 0) {
        // Early in the game the piece does not fall yet.
        GameLayout::piece(game).column = 5;
        GameLayout::piece(game).row = layout.pieceRow;
    }
    return square;
}

/// The cells the effects' flash picture was stretched over in the last frame,
/// and the opacity it was drawn at (-1 when none).
std::set<Cell> flashedCells(const Program& program, int& opacity) {
    std::set<Cell> cells;
    opacity = -1;
    int blend = 255;
    const CellSprites& sprites = program.field().sprites();
    for (const hl::DrawCall& draw : hl::recording().draws) {
        if (draw.kind == hl::DrawCall::Kind::Blend) blend = draw.mode == 0 ? 255 : draw.param;
        if (draw.kind != hl::DrawCall::Kind::Stretched || draw.file == nullptr || *draw.file != "Data/fxFlash.png") {
            continue;
        }
        const int column = (draw.x1 - program.field().origin().x) / sprites.cellWidth;
        const int row = (draw.y1 - program.field().origin().y) / sprites.cellHeight;
        EXPECT_EQ(draw.x1, sprites.at(row, column).x);
        EXPECT_EQ(draw.y1, sprites.at(row, column).y);
        EXPECT_EQ(draw.x2 - draw.x1, sprites.cellWidth);
        EXPECT_EQ(draw.y2 - draw.y1, sprites.cellHeight);
        cells.insert({row, column});
        opacity = blend;
    }
    return cells;
}

}  // namespace

TEST(ScreenEffects, AnEraseFlashesOverTheCellsTheRulesEmptiedAndFades) {
    for (const Layout& layout : kLayouts) {
        for (const bool visible : {true, false}) {
            SCOPED_TRACE(testing::Message() << layout.name << (visible ? ", visible" : ", classic"));
            tessellux_test::ProgramDriver run;
            ASSERT_TRUE(run.started());
            ScreenEffects effects;
            effects.visible = visible;
            run.program.setAddition(1, &effects);
            const std::set<Cell> square = layOutSquare(run, layout);
            const rules::Game& game = run.program.game();

            // Before the erase: the marked blocks of the columns the line has
            // reached are being collected, those right of it not yet.
            for (int frame = 0; frame < layout.framesBefore; ++frame) run.frame();
            ASSERT_EQ(game.sweepErased(), 0);
            for (const auto& [r, c] : square) {
                EXPECT_EQ(effects.collected(r, c), c == layout.collectedColumn) << r << "," << c;
            }
            int opacity = 0;
            EXPECT_TRUE(flashedCells(run.program, opacity).empty());
            int collectedDraws = 0;
            for (const hl::DrawCall& draw : hl::recording().draws) {
                if (draw.file != nullptr && *draw.file == "Data/fxCollected.png") collectedDraws += 1;
            }
            EXPECT_EQ(collectedDraws, visible && layout.collectedColumn >= 0 ? 2 : 0);

            // The frame in which the rules erase the square.
            run.frame();
            ASSERT_EQ(game.sweepErased(), 4);
            std::set<Cell> emptied;
            for (const auto& [r, c] : square) {
                if (game.pile().kindAt(r, c) == rules::Empty) emptied.insert({r, c});
            }
            ASSERT_EQ(emptied, square);
            for (int r = 0; r < rules::kFieldRows; ++r) {
                for (int c = 0; c < rules::kFieldColumns; ++c) {
                    EXPECT_EQ(effects.flashLeft(r, c) > 0, emptied.count({r, c}) == 1) << r << "," << c;
                    EXPECT_FALSE(effects.collected(r, c));
                }
            }
            EXPECT_EQ(effects.largestErase(), 4);

            // Frame by frame the flash covers those cells, fainter each time,
            // and is gone after its length.
            int last = 256;
            for (int frame = 0; frame <= ScreenEffects::kFlashLength; ++frame) {
                SCOPED_TRACE(frame);
                if (frame > 0) run.frame();
                const std::set<Cell> flashed = flashedCells(run.program, opacity);
                for (const hl::DrawCall& draw : hl::recording().draws) EXPECT_TRUE(visible || !isEffectPicture(draw));
                if (!visible || frame == ScreenEffects::kFlashLength) {
                    EXPECT_TRUE(flashed.empty());
                    continue;
                }
                EXPECT_EQ(flashed, emptied);
                EXPECT_LT(opacity, last);
                EXPECT_GT(opacity, 0);
                last = opacity;
            }
        }
    }
}

TEST(ScreenEffects, EachEndScreenTellsHowTheGameEndedAsTheRulesReportIt) {
    struct Case {
        const char* name;
        bool overflow;
        int timeLeft;
        int distance;
        Scene scene;
        rules::Ending ending;
        const char* reason;
    };
    const Case cases[] = {
        {"overflow", true, 20, 96, Scene::GameOver, rules::Ending::Overflow, "The pile hit the top"},
        // Both at once: the pile's overflow is the reason told.
        {"overflow as the time runs out", true, 0, 96, Scene::GameOver, rules::Ending::Overflow,
         "The pile hit the top"},
        {"time out", false, 0, 396, Scene::GameOver, rules::Ending::TimeUp, "The time ran out"},
        // The goal reached in the frame the time ran out: the cleared screen wins.
        {"cleared", false, 0, 412, Scene::Cleared, rules::Ending::Cleared, "Distance reached!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        using tessellux_test::GameLayout;
        tessellux_test::ProgramDriver run;
        ASSERT_TRUE(run.started());
        RecordLines lines(Records{});
        ScreenEffects effects(&lines);
        run.program.setAddition(0, &lines);
        run.program.setAddition(1, &effects);
        startGame(run);
        EXPECT_EQ(run.program.game().ending(), rules::Ending::None);
        // The next step ends the game.
        rules::Game& game = tessellux_test::ProgramLayout::game(run.program);
        GameLayout::pile(game).overflow = c.overflow;
        GameLayout::counters(game).timeLeft = c.timeLeft;
        GameLayout::counters(game).distance = c.distance;
        run.frame();
        ASSERT_EQ(run.program.scene(), c.scene);
        EXPECT_EQ(run.program.frameEvents().ending, c.ending);
        EXPECT_EQ(run.program.game().ending(), c.ending);

        std::vector<std::string> texts;
        // The plate: the shade drawn nearly opaque behind the figures.
        const hl::DrawCall* plate = nullptr;
        int blend = 255;
        int rightmost = 0;
        const int panelX = run.program.field().status().x;
        for (const hl::DrawCall& draw : hl::recording().draws) {
            if (draw.kind == hl::DrawCall::Kind::Blend) blend = draw.mode == 0 ? 255 : draw.param;
            if (draw.kind == hl::DrawCall::Kind::Stretched && draw.file != nullptr && *draw.file == "Data/black.bmp" &&
                blend >= 200) {
                plate = &draw;
            }
            if (draw.kind != hl::DrawCall::Kind::Text) continue;
            texts.push_back(draw.text);
            // The panel's own texts, and the records' line drawn before the plate.
            if (draw.x1 >= panelX || plate == nullptr) continue;
            // Each figure on the plate, 8 pixels in from its edges.
            EXPECT_EQ(draw.x1, plate->x1 + 8) << draw.text;
            rightmost = std::max(rightmost, draw.x1 + platform::textWidth(draw.text));
        }
        // The plate fits the widest line, and stays left of the status panel.
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->x2, rightmost + 8);
        EXPECT_LE(plate->x2, panelX - ScreenEffects::kPanelClearance);
        const auto shows = [&](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        EXPECT_TRUE(shows(c.reason));
        EXPECT_TRUE(shows("Distance " + std::to_string(c.distance) + " / 400"));
        EXPECT_TRUE(shows("Most at once: 0 blocks"));
        // The first game of a run with no records beats the best of none.
        EXPECT_TRUE(shows("New best distance!"));

        // The end screen's next frame tells the same; the rules no longer run.
        run.frame();
        EXPECT_EQ(run.program.frameEvents().ending, rules::Ending::None);
        EXPECT_EQ(run.program.game().ending(), c.ending);
        EXPECT_EQ(lines.records().gamesPlayed, 1u);
    }
}

TEST(ScreenEffects, ThePromptIsDimmedUntilZIsTaken) {
    struct Case {
        const char* name;
        Scene scene;
        int frames;  // the game-over frames, or the cleared picture's
        bool dimmed;
    };
    const Case cases[] = {
        {"game over, first frame", Scene::GameOver, 1, true},
        {"game over, Z taken next frame", Scene::GameOver, GameOverScene::kWait - 1, false},
        {"cleared, notification", Scene::Cleared, 0, false},
        {"cleared picture, waiting", Scene::Cleared, 100, true},
        {"cleared picture, Z taken next frame", Scene::Cleared, ClearedScene::kWait - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tessellux_test::ProgramDriver run;
        ASSERT_TRUE(run.started());
        ScreenEffects effects;
        run.program.setAddition(1, &effects);
        startGame(run);
        tessellux_test::ProgramLayout::scene(run.program) = c.scene;
        tessellux_test::ProgramLayout::gameOver(run.program).frames = c.frames;
        tessellux_test::ProgramLayout::cleared(run.program).clearFrames = c.frames;
        hl::clearRecording();
        effects.afterScene(run.program);
        bool dimmed = false;
        int blend = 255;
        for (const hl::DrawCall& draw : hl::recording().draws) {
            if (draw.kind == hl::DrawCall::Kind::Blend) blend = draw.mode == 0 ? 255 : draw.param;
            // The shade at part opacity over the prompt; the figures' plate
            // is drawn nearly opaque.
            if (draw.kind == hl::DrawCall::Kind::Stretched && draw.file != nullptr && *draw.file == "Data/black.bmp" &&
                blend < 200) {
                dimmed = true;
            }
        }
        EXPECT_EQ(dimmed, c.dimmed);
    }
}

TEST(ScreenEffects, TheTitlesBeamSweepsOnlyAPileThatIsThere) {
    // The beam crosses the title picture's pile; a title whose picture did
    // not load shows its fallback text alone.
    for (const bool pictureLoaded : {true, false}) {
        SCOPED_TRACE(pictureLoaded ? "title picture" : "no title picture");
        tessellux_test::ProgramDriver run;
        ASSERT_TRUE(run.started());
        ScreenEffects effects;
        run.program.setAddition(1, &effects);
        if (!pictureLoaded) tessellux_test::ProgramLayout::title(run.program).image.handle = -1;
        hl::clearRecording();
        run.frame();
        const auto& draws = hl::recording().draws;
        const bool beam = std::any_of(draws.begin(), draws.end(), [](const hl::DrawCall& draw) {
            return draw.file != nullptr && *draw.file == "Data/fxBeam.png";
        });
        EXPECT_EQ(beam, pictureLoaded);
    }
}
