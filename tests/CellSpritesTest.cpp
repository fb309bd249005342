// Cell sprites: the sprite on its own, the layout from the empty cell's
// picture, handing each cell the picture of its kind, and drawing them in
// order.

#include "field/CellSprites.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "AllocationCount.h"
#include "FieldData.h"
#include "platform/headless/Headless.h"
#include "rules/Grid.h"

namespace hl = platform::headless;
using tessellux_test::kCellFiles;
using tessellux_test::kField;
using tessellux_test::kFieldOrigin;

namespace {

// These tests cover CellSprites, which turns a grid of cell kinds into drawn pictures, and the
// small CellSprite it places. Set-up takes the size of the Empty kind's picture as the step
// between cells and shows that picture everywhere; assign then looks up each cell's kind in the
// table of pictures, and drawAll draws row by row. The tests read the result from the sprites'
// handles and positions or from the headless platform's recorded draw calls. Set-up must precede
// assign and drawAll, and it can be repeated to start over.
class CellSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset();
        images = tessellux_test::loadKindImages();
    }

    /// A grid of `size` cells, each holding `kind`.
    static rules::Grid<int> cellsOf(rules::FieldSize size, int kind) {
        rules::Grid<int> cells;
        cells.reset(size, kind);
        return cells;
    }

    // As a member it is constructed before SetUp loads the pictures and destroyed only after the
    // test has ended, so it covers the whole test.
    const tessellux_test::GameDataRoot root;
    // The table is indexed by cell kind and starts as zeros until SetUp fills it.
    CellSprites::KindImages images{};
    CellSprites sprites;
};

// A pair lets one comparison check both coordinates and print both when it fails.
std::pair<int, int> positionOf(const CellSprite& sprite) { return {sprite.x, sprite.y}; }

}  // namespace

// ---- The sprite -----------------------------------------------------------------

TEST_F(CellSpritesTest, ASpriteStartsAtTheOriginAndDrawsItsPictureWhereverItIs) {
    CellSprite sprite;
    EXPECT_EQ(sprite.handle, 0);
    EXPECT_EQ(positionOf(sprite), std::make_pair(0, 0));

    sprite.handle = images[rules::Blue];
    sprite.x = 7;
    sprite.y = 9;
    // The copy takes over the position, and giving it another handle must not change the sprite it
    // came from.
    CellSprite copy = sprite;
    copy.handle = images[rules::Bench];
    hl::clearRecording();
    sprite.draw();
    copy.draw();
    const auto& draws = hl::recording().draws;
    ASSERT_EQ(draws.size(), 2u);
    for (const hl::DrawCall& call : draws) {
        EXPECT_EQ(call.kind, hl::DrawCall::Kind::Image);
        EXPECT_EQ(std::make_pair(call.x1, call.y1), std::make_pair(7, 9)) << "a copy keeps the position";
        ASSERT_NE(call.file, nullptr);
    }
    EXPECT_EQ(*draws.at(0).file, "Data/aoblock4.png");
    EXPECT_EQ(*draws.at(1).file, "Data/bench.png");
}

// ---- The layout -----------------------------------------------------------------

TEST_F(CellSpritesTest, SetUpLaysTheSpritesOutInStepsOfTheEmptyCellsPicture) {
    sprites.setUp(images, kField, kFieldOrigin);
    // Sizes are given columns first, while at() takes the row first; the differing counts, 16 and
    // 12, bring a mix-up to light.
    EXPECT_EQ((std::vector<int>{sprites.columns, sprites.rows, sprites.cellWidth, sprites.cellHeight}),
              (std::vector<int>{16, 12, 25, 25}));
    struct Case {
        int row, column;
        int x, y;
    };
    // Places follow from origin plus step: row 11, column 15 is at x 20 + 375 = 395 and y 110 +
    // 275 = 385.
    const Case cases[] = {{0, 0, 20, 110},  {0, 1, 45, 110},  {0, 15, 20 + 15 * 25, 110},
                          {1, 0, 20, 135},  {1, 1, 45, 135},  {11, 15, 20 + 15 * 25, 110 + 11 * 25}};
    for (const Case& c : cases) {
        EXPECT_EQ(positionOf(sprites.at(c.row, c.column)), std::make_pair(c.x, c.y)) << c.row << ", " << c.column;
    }
    for (int r = 0; r < kField.rows; ++r) {
        for (int c = 0; c < kField.columns; ++c) EXPECT_EQ(sprites.at(r, c).handle, images[rules::Empty]);
    }
}

TEST_F(CellSpritesTest, ANonSquareEmptyCellStepsColumnsByItsWidthAndRowsByItsHeight) {
    // The change is made in a copy of the table, and just the Empty picture differs, since that
    // one alone sets the step.
    CellSprites::KindImages wide = images;
    wide[rules::Empty] = platform::loadImage(TESSELLUX_TEST_DATA "/kit/picture.bmp");  // 5 x 4
    sprites.setUp(wide, kField, kFieldOrigin);
    EXPECT_EQ(std::make_pair(sprites.cellWidth, sprites.cellHeight), std::make_pair(5, 4));
    // Row 1, column 1 is one width right and one height down: 20 + 5 and 110 + 4.
    EXPECT_EQ(positionOf(sprites.at(1, 1)), std::make_pair(25, 114));
    EXPECT_EQ(positionOf(sprites.at(0, 15)), std::make_pair(95, 110));
}

TEST_F(CellSpritesTest, ASecondSetUpGivesTheSameLayoutAgainShowingEmptyCells) {
    sprites.setUp(images, kField, kFieldOrigin);
    std::vector<std::pair<int, int>> first;
    for (int r = 0; r < kField.rows; ++r) {
        for (int c = 0; c < kField.columns; ++c) first.push_back(positionOf(sprites.at(r, c)));
    }
    // Filling the grid with blue first gives the second set-up something to undo; without it the
    // handles would already be those of empty cells and the check below would prove nothing.
    sprites.assign(cellsOf(kField, rules::Blue), images);
    ASSERT_EQ(sprites.at(5, 7).handle, images[rules::Blue]);

    sprites.setUp(images, kField, kFieldOrigin);
    std::size_t i = 0;
    for (int r = 0; r < kField.rows; ++r) {
        for (int c = 0; c < kField.columns; ++c, ++i) {
            SCOPED_TRACE(testing::Message() << r << ", " << c);
            EXPECT_EQ(positionOf(sprites.at(r, c)), first.at(i));
            EXPECT_EQ(sprites.at(r, c).handle, images[rules::Empty]);
        }
    }
}

TEST_F(CellSpritesTest, AnUnloadableEmptyCellPictureGivesAZeroSizedCell) {
    // Starting from a working 16 by 12 layout shows that the failed picture and the smaller size
    // replace the old values instead of leaving some behind.
    sprites.setUp(images, kField, kFieldOrigin);
    CellSprites::KindImages broken = images;
    broken[rules::Empty] = platform::loadImage("Data/missing.png");
    ASSERT_EQ(broken[rules::Empty], -1);
    // The size is 4 columns by 3 rows. A step of zero puts the sprites on top of each other at the
    // origin, which is allowed and does not throw.
    sprites.setUp(broken, {4, 3}, {30, 50});
    EXPECT_EQ((std::vector<int>{sprites.columns, sprites.rows, sprites.cellWidth, sprites.cellHeight}),
              (std::vector<int>{4, 3, 0, 0}));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(positionOf(sprites.at(r, c)), std::make_pair(30, 50));
            EXPECT_EQ(sprites.at(r, c).handle, -1);
        }
    }
    hl::clearRecording();
    sprites.drawAll();
    // Sprites with a failed handle are still drawn, one call per cell, so drawAll does not filter
    // them out.
    EXPECT_EQ(hl::recording().draws.size(), 12u);
}

// ---- Pictures per cell ----------------------------------------------------------

TEST_F(CellSpritesTest, EachCellsPictureIsDrawnRowByRowAtItsCell) {
    sprites.setUp(images, kField, kFieldOrigin);
    rules::Grid<int> cells = cellsOf(kField, rules::Empty);
    for (int r = 0; r < kField.rows; ++r) {
        // Rows and columns weigh differently, so a swap would show: row 1, column 0 gets kind 1
        // and row 0, column 1 gets kind 2.
        for (int c = 0; c < kField.columns; ++c) cells.at(r, c) = (r + 2 * c) % rules::kCellKindCount;
    }
    // A kind whose picture failed to load passes the failed handle on.
    CellSprites::KindImages shown = images;
    // The failure sits in the picture table, not in the cells: the kind stays valid, so assign
    // must accept it and hand on -1.
    shown[rules::TimelineMark] = -1;
    sprites.assign(cells, shown);
    hl::clearRecording();
    sprites.drawAll();

    const auto& draws = hl::recording().draws;
    ASSERT_EQ(draws.size(), 192u);
    for (int i = 0; i < 192; ++i) {
        const int r = i / 16;
        const int c = i % 16;
        const int kind = cells.at(r, c);
        const hl::DrawCall& call = draws.at(static_cast<std::size_t>(i));
        SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
        EXPECT_EQ(call.kind, hl::DrawCall::Kind::Image);
        EXPECT_EQ(std::make_pair(call.x1, call.y1), std::make_pair(20 + 25 * c, 110 + 25 * r));
        // The handle is checked apart from the draw call, which names no file for the failed
        // picture and so could not show that exactly -1 was passed on.
        EXPECT_EQ(sprites.at(r, c).handle, shown.at(static_cast<std::size_t>(kind)));
        if (kind == rules::TimelineMark) {
            EXPECT_EQ(call.file, nullptr);
            continue;
        }
        ASSERT_NE(call.file, nullptr);
        EXPECT_EQ(*call.file, kCellFiles.at(static_cast<std::size_t>(kind)));
    }
}

// Two faults are refused in the same way: a cell grid that does not cover the sprites, and a kind
// without an entry in the table. The two kinds tried lie just outside the valid range, which runs
// from 0 to kCellKindCount - 1.
TEST_F(CellSpritesTest, CellsWithoutASpriteOrAPictureAreRefused) {
    sprites.setUp(images, kField, kFieldOrigin);
    struct Case {
        rules::FieldSize size;  // of the cells handed over
        int kind;               // at row 3, column 4
    };
    const Case cases[] = {
        {{16, 11}, rules::Empty},  // a row short
        {{15, 12}, rules::Empty},  // a column short
        {kField, rules::kCellKindCount},
        {kField, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.columns << " x " << c.size.rows << ", kind " << c.kind);
        rules::Grid<int> cells = cellsOf(c.size, rules::Empty);
        // Row 3, column 4 exists in the smaller grids too, so in the first two cases the exception
        // comes from the size and not from this write, which is outside the check.
        cells.at(3, 4) = c.kind;
        EXPECT_THROW(sprites.assign(cells, images), std::out_of_range);
    }
    // Row and column need separate checks. Row 0, column 16 would be position 16 in a flat list of
    // 192, which exists but belongs to row 1, so a check on the flat position alone would return
    // the wrong sprite.
    for (const auto& [row, column] : {std::pair{12, 0}, std::pair{0, 16}, std::pair{-1, 0}, std::pair{0, -1}}) {
        EXPECT_THROW(sprites.at(row, column), std::out_of_range) << row << ", " << column;
    }
}

TEST_F(CellSpritesTest, AFrameOfSpritesDoesNotTouchTheHeap) {
    // Recording is off so that stored draw calls do not count as allocations; the pictures are
    // then loaded anew, as the earlier handles date from before this reset.
    hl::reset({.seed = 1, .keys = nullptr, .record = false});
    images = tessellux_test::loadKindImages();
    sprites.setUp(images, kField, kFieldOrigin);
    const rules::Grid<int> cells = cellsOf(kField, rules::White);

    // The layout and the cells are ready by now, so the count covers just the per-frame work,
    // which must manage with the storage it has.
    const AllocationCount count;
    for (int frame = 0; frame < 3; ++frame) {
        sprites.assign(cells, images);
        sprites.drawAll();
    }
    EXPECT_EQ(count.made(), 0u);
}
