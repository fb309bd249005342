// Cell sprites: the sprite on its own, the grid's layout from the first
// picture's size, handing out pictures per cell, and drawing them in order.

#include "pile/CellSpriteGrid.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "PileFixture.h"
#include "pile/Drawable_protoType.h"
#include "platform/AssetPath.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

namespace {

// These tests check single sprites and the grid that places them, mostly by drawing and then
// reading back the calls the headless platform recorded. The fixture loads the pictures below in
// this order, so a position in this list is also a position in its handles. Grid set-up takes the
// first picture's size as the step between cells and gives that picture to the sprites;
// assignImages then replaces the handles cell by cell, and drawAll draws the sprites row by row.
// Set-up has to come first, and the recording is cleared just before drawing so that it holds
// nothing older.
const char* const kCellFiles[] = {
    "Data/blockfield.png", "Data/bench.png",       "Data/shiroblock3.png", "Data/aoblock4.png",
    "Data/squareWhite.bmp", "Data/squareBlue.bmp", "Data/timeline.bmp",
};

// GoogleTest builds a new fixture object for each test, so the handle list starts empty and the
// grid starts without a set-up.
class CellSprites : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset and the asset root come before the loads, because the handles belong to the
        // state the reset starts and the paths are resolved against that root.
        hl::reset();
        pile_test::useGameData();
        for (const char* file : kCellFiles) images.push_back(platform::loadImage(file));
    }
    // The asset root and the platform's state outlive the fixture object, so they are put back for
    // whichever test runs next.
    void TearDown() override {
        platform::setAssetRoot("");
        hl::reset();
    }

    std::vector<platform::GraphicHandle> images;
    CellSpriteGrid grid;
};

std::pair<int, int> positionOf(const Drawable_protoType& sprite) { return {sprite.x, sprite.y}; }

}  // namespace

// ---- The sprite ---------------------------------------------------------------

TEST_F(CellSprites, ANewSpriteHasHandleZeroAtTheOrigin) {
    // A fresh sprite holds 0, which differs from the -1 that a failed load leaves.
    Drawable_protoType sprite;
    EXPECT_EQ(sprite.getHandle(), 0);
    EXPECT_EQ(positionOf(sprite), std::make_pair(0, 0));
}

// Loading puts the position back to 0, 0, so a caller has to place a sprite after loading it, not
// before.
TEST_F(CellSprites, LoadingMovesTheSpriteToTheCornerAndDrawingUsesItsPosition) {
    Drawable_protoType sprite;
    sprite.x = 40;
    sprite.y = 60;
    sprite.load("Data/aoblock4.png");
    EXPECT_EQ(positionOf(sprite), std::make_pair(0, 0));
    ASSERT_NE(hl::imageFile(sprite.getHandle()), nullptr);
    EXPECT_EQ(*hl::imageFile(sprite.getHandle()), "Data/aoblock4.png");

    sprite.x = 7;
    sprite.y = 9;
    Drawable_protoType copy = sprite;
    // Changing the copy's handle must leave the original's alone: the two draws share a position
    // but show different files.
    copy.setHandle(images.at(1));
    hl::clearRecording();
    sprite.draw();
    copy.draw();
    const auto& draws = hl::recording().draws;
    ASSERT_EQ(draws.size(), 2u);
    for (const hl::DrawCall& call : draws) {
        EXPECT_EQ(call.kind, hl::DrawCall::Kind::Image);
        EXPECT_EQ(std::make_pair(call.x1, call.y1), std::make_pair(7, 9)) << "a copy keeps the position";
    }
    ASSERT_NE(draws.at(1).file, nullptr);
    EXPECT_EQ(*draws.at(0).file, "Data/aoblock4.png");
    EXPECT_EQ(*draws.at(1).file, "Data/bench.png");

    // A failed load overwrites the good handle with -1 instead of keeping the old picture.
    sprite.load("Data/missing.png");
    EXPECT_EQ(sprite.getHandle(), -1);
}

// ---- The grid -------------------------------------------------------------------

TEST_F(CellSprites, SetUpLaysTheSpritesOutInStepsOfTheFirstPicture) {
    grid.setUp(images, {16, 12}, {20, 110});
    EXPECT_EQ(std::make_pair(grid.cellWidth, grid.cellHeight), std::make_pair(25, 25));
    ASSERT_EQ(grid.sprites.size(), 192u);
    struct Case {
        std::size_t sprite;
        int x, y;
    };
    const Case cases[] = {{0, 20, 110}, {1, 45, 110}, {15, 20 + 15 * 25, 110}, {16, 20, 135},
                          {17, 45, 135}, {191, 20 + 15 * 25, 110 + 11 * 25}};
    for (const Case& c : cases) {
        EXPECT_EQ(positionOf(grid.sprites.at(c.sprite)), std::make_pair(c.x, c.y)) << "sprite " << c.sprite;
    }
    for (const Drawable_protoType& sprite : grid.sprites) EXPECT_EQ(sprite.handle, images.at(0));
}

TEST_F(CellSprites, ANonSquareFirstPictureStepsColumnsByItsWidthAndRowsByItsHeight) {
    std::vector<platform::GraphicHandle> wide = images;
    wide.at(0) = platform::loadImage(TESSELLUX_TEST_DATA "/kit/picture.bmp");  // 5 x 4
    grid.setUp(wide, {16, 12}, {20, 110});
    EXPECT_EQ(std::make_pair(grid.cellWidth, grid.cellHeight), std::make_pair(5, 4));
    // Row 1, column 1 lies at 20 + 5 and 110 + 4. With width and height mixed up it would come out
    // at 24, 115, which a square picture could not reveal.
    EXPECT_EQ(positionOf(grid.sprites.at(17)), std::make_pair(25, 114));
    EXPECT_EQ(positionOf(grid.sprites.at(15)), std::make_pair(95, 110));
}

TEST_F(CellSprites, ASecondSetUpGivesTheSameGridAgain) {
    grid.setUp(images, {16, 12}, {20, 110});
    const std::vector<Drawable_protoType> first = grid.sprites;
    // One sprite gets both a wrong picture and a wrong place, so a set-up that merely kept the old
    // sprites would be noticed; the count of 192 shows that it does not append either.
    grid.sprites.at(17).setHandle(images.at(3));
    grid.sprites.at(17).x = 1000;
    grid.setUp(images, {16, 12}, {20, 110});
    ASSERT_EQ(grid.sprites.size(), 192u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(positionOf(grid.sprites.at(i)), positionOf(first.at(i))) << "sprite " << i;
        EXPECT_EQ(grid.sprites.at(i).handle, images.at(0)) << "sprite " << i;
    }
}

TEST_F(CellSprites, AnUnloadableFirstPictureGivesAZeroSizedCell) {
    // The good set-up first makes sure that the zero size and the 12 sprites replace the earlier
    // 25 by 25 cells and 192 sprites.
    grid.setUp(images, {16, 12}, {20, 110});
    std::vector<platform::GraphicHandle> broken = images;
    broken.at(0) = platform::loadImage("Data/missing.png");
    ASSERT_EQ(broken.at(0), -1);
    grid.setUp(broken, {4, 3}, {30, 50});
    EXPECT_EQ(std::make_pair(grid.cellWidth, grid.cellHeight), std::make_pair(0, 0));
    ASSERT_EQ(grid.sprites.size(), 12u);
    // With a step of zero the sprites all land on the origin, and the failed handle is handed to
    // them as it is.
    for (const Drawable_protoType& sprite : grid.sprites) {
        EXPECT_EQ(positionOf(sprite), std::make_pair(30, 50));
        EXPECT_EQ(sprite.handle, -1);
    }
}

TEST_F(CellSprites, EachCellsPictureIsDrawnRowByRowAtItsCell) {
    grid.setUp(images, {16, 12}, {20, 110});
    std::vector<std::vector<platform::GraphicHandle>> cellImages(12, std::vector<platform::GraphicHandle>(16));
    for (int r = 0; r < 12; ++r) {
        // The pattern treats rows and columns differently, so swapping them shows: row 1, column 0
        // gets picture 1, while row 0, column 1 gets picture 2.
        for (int c = 0; c < 16; ++c) cellImages.at(r).at(c) = images.at(static_cast<std::size_t>((r + 2 * c) % 7));
    }
    // This cell would otherwise get picture (4 + 18) % 7 = 1. A handle of -1 must still produce a
    // draw call, one without a file, or the count of 192 and the places of later calls would
    // shift.
    cellImages.at(4).at(9) = -1;
    grid.assignImages(cellImages);
    hl::clearRecording();
    grid.drawAll();

    const auto& draws = hl::recording().draws;
    ASSERT_EQ(draws.size(), 192u);
    for (int i = 0; i < 192; ++i) {
        // Turns the position of a call back into its cell: call 73 is row 4, column 9, expected at
        // x 245, y 210.
        const int r = i / 16;
        const int c = i % 16;
        const hl::DrawCall& call = draws.at(static_cast<std::size_t>(i));
        SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
        EXPECT_EQ(call.kind, hl::DrawCall::Kind::Image);
        EXPECT_EQ(std::make_pair(call.x1, call.y1), std::make_pair(20 + 25 * c, 110 + 25 * r));
        if (r == 4 && c == 9) {
            EXPECT_EQ(call.file, nullptr) << "a failed picture is passed on unchanged";
            continue;
        }
        ASSERT_NE(call.file, nullptr);
        EXPECT_EQ(*call.file, kCellFiles[(r + 2 * c) % 7]);
    }
    EXPECT_EQ(grid.sprites.at(4 * 16 + 9).handle, -1);
}

// Too few rows and a single short row are separate cases, since a check on the number of rows
// alone would let the second through. Here row 7 lacks its last column.
TEST_F(CellSprites, AGridSmallerThanTheFieldIsRefused) {
    grid.setUp(images, {16, 12}, {20, 110});
    std::vector<std::vector<platform::GraphicHandle>> fewRows(11, std::vector<platform::GraphicHandle>(16, 0));
    EXPECT_THROW(grid.assignImages(fewRows), std::out_of_range);
    std::vector<std::vector<platform::GraphicHandle>> shortRow(12, std::vector<platform::GraphicHandle>(16, 0));
    shortRow.at(7).resize(15);
    EXPECT_THROW(grid.assignImages(shortRow), std::out_of_range);
}

TEST_F(CellSprites, AFrameOfSpritesDoesNotTouchTheHeap) {
    hl::Options quiet;
    quiet.record = false;
    hl::reset(quiet);
    pile_test::useGameData();
    // The pictures are loaded again because the fixture's handles date from before the second
    // reset.
    std::vector<platform::GraphicHandle> handles;
    for (const char* file : kCellFiles) handles.push_back(platform::loadImage(file));
    grid.setUp(handles, {16, 12}, {20, 110});
    const std::vector<std::vector<platform::GraphicHandle>> cellImages(12, std::vector<platform::GraphicHandle>(16, handles.at(2)));

    // Counting starts once the grid and the handle table exist; from here on, assigning and
    // drawing may only reuse that storage.
    const AllocationCount count;
    for (int frame = 0; frame < 3; ++frame) {
        grid.assignImages(cellImages);
        grid.drawAll();
    }
    EXPECT_EQ(count.made(), 0u);
}
