// FallingBlock::initialize: the arguments it refuses, the layout it works out
// from the empty cell's picture, and the fresh game every call starts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldData.h"
#include "app/Entry.h"
#include "core/ProgrammingError.h"
#include "field/FallingBlock.h"
#include "platform/ScanCodes.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;
using tessellux_test::GameDataRoot;
using tessellux_test::loadCellImages;

namespace {

// Resets the backend but starts no game: each test calls initialize itself and sees the field as
// it was constructed.
class FieldStart : public ::testing::Test {
protected:
    void SetUp() override { hl::reset(); }

    // Every cell of both grids holds `value`.
    static bool allCells(const std::vector<std::vector<int>>& grid, int value, std::size_t rows,
                         std::size_t columns) {
        // The sizes are compared as well as the values, so a grid with missing or extra rows or
        // cells fails.
        if (grid.size() != rows) return false;
        for (const std::vector<int>& row : grid) {
            if (row.size() != columns) return false;
            for (int cell : row) {
                if (cell != value) return false;
            }
        }
        return true;
    }

    const GameDataRoot root;
    FallingBlock field;
};

using FieldStartDeathTest = FieldStart;

// Both messages serve as unanchored patterns for EXPECT_EXIT, so they may match anywhere in the
// error output.
const char* const kSizeMessage =
    "FallingBlock::initialize より、プログラマーの方へ。\n指定した広さが正の数になっていません。\n\n";
const char* const kImagesMessage =
    "FallingBlock::initialize より、プログラマーの方へ。\n与えられた画像ハンドルが足りません。\n\n";

}  // namespace

TEST_F(FieldStartDeathTest, BadArgumentsAreThrownUnchangedAndEndTheProgramWithTheirMessage) {
    struct Case {
        FieldSize size;
        std::size_t images;
        const char* message;
    };
    // Zero and negative sizes aren't the only ones refused: 2 columns or 1 row fail as well. With
    // size and pictures both wrong, the size message wins.
    const Case cases[] = {
        {{0, 12}, 7, kSizeMessage},    {{16, -1}, 7, kSizeMessage}, {{2, 12}, 7, kSizeMessage},
        {{16, 1}, 7, kSizeMessage},    {{0, 12}, 6, kSizeMessage},  // the size is tested first
        {{16, 12}, 6, kImagesMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.columns << " x " << c.size.rows << ", " << c.images);
        std::vector<platform::GraphicHandle> images = loadCellImages();
        // Cuts the list of seven handles to six for the cases with too few pictures.
        images.resize(c.images);
        // The same field serves every case, which works because a refused call leaves it as it
        // was.
        EXPECT_THROW(field.initialize(c.size, {20, 110}, images), ProgrammingError);
        // Compared with a newly constructed field, which shows that the arguments are tested
        // before the size is stored.
        EXPECT_EQ(field.fieldSize.columns, FallingBlock{}.fieldSize.columns) << "nothing changes first";
        EXPECT_TRUE(field.cells.empty());
        // The second call runs in a child process, where runEntry turns the exception into the
        // message and the exit code.
        EXPECT_EXIT(runEntry([&] {
                        field.initialize(c.size, {20, 110}, images);
                        return 0;
                    }),
                    ::testing::ExitedWithCode(255), c.message);
    }
}

TEST_F(FieldStart, LaysTheFieldOutFromTheEmptyCellsPicture) {
    // An eighth picture is accepted and kept, but no cell ever shows it.
    std::vector<platform::GraphicHandle> images = loadCellImages();
    images.push_back(platform::loadImage("Data/title.png"));
    field.initialize({16, 12}, {20, 110}, images);

    // The list is a static member, shared by every field, and is kept whole, the eighth handle
    // included.
    EXPECT_EQ(FallingBlock::kindImages, images);
    EXPECT_EQ(
        (std::vector<int>{field.fieldSize.columns, field.fieldSize.rows, field.origin.x, field.origin.y}),
        (std::vector<int>{16, 12, 20, 110}));
    // 25 x 25 cells: the field spans x 20..420 and y 110..410; the panel
    // stands 20 pixels right of it, 200 wide and as tall as the field.
    EXPECT_EQ(field.fieldRight, 420);
    EXPECT_EQ(field.fieldBottom, 410);
    // The panel's left edge is 420 + 20 = 440 and its height 410 - 110 = 300.
    EXPECT_EQ((std::vector<int>{field.status.x, field.status.y, field.status.width, field.status.height}),
              (std::vector<int>{440, 110, 200, 300}));
    EXPECT_EQ((std::vector<int>{field.sprites.cellWidth, field.sprites.cellHeight}),
              (std::vector<int>{25, 25}));
    ASSERT_NE(hl::imageFile(field.shade.handle), nullptr);
    EXPECT_EQ(*hl::imageFile(field.shade.handle), "Data/black.bmp");
    EXPECT_EQ(std::make_pair(field.shade.x, field.shade.y), std::make_pair(20, 110));

    EXPECT_TRUE(allCells(field.cells, Empty, 12, 16));
    // The picture grid still holds 0 here; handles from kindImages stand in it once the field has
    // been updated and drawn.
    EXPECT_TRUE(allCells(field.cellImages, 0, 12, 16));
    EXPECT_EQ(field.counters, (PlayCounters{50, 0, 0, 0, 50, 400}));
    EXPECT_TRUE(field.running);
    EXPECT_FALSE(field.gameOver || field.cleared || field.showBackground);
    EXPECT_EQ(field.timeline.period, 30);
    EXPECT_EQ(field.piece.fallInterval, 20);
    // The middle of 16 columns, 16 / 2.
    EXPECT_EQ(field.piece.column, 8);

    ASSERT_NE(hl::soundFile(field.bgm), nullptr);
    EXPECT_EQ(*hl::soundFile(field.bgm), "Data/mainBGM.ogg");
    EXPECT_TRUE(hl::isPlaying(field.bgm));
    EXPECT_EQ(hl::soundVolume(field.bgm), 255);
    const auto& sounds = hl::recording().sounds;
    ASSERT_FALSE(sounds.empty());
    // The music is the last sound call that initialize makes, so nothing after it can have stopped
    // it.
    EXPECT_EQ(sounds.back().file, hl::soundFile(field.bgm));
    EXPECT_EQ(sounds.back().mode, static_cast<int>(platform::PlayMode::Loop));

    field.update();
    hl::clearRecording();
    field.draw();
    // A call may carry no file, so null has to be tested before the name is read.
    for (const hl::DrawCall& call : hl::recording().draws) {
        EXPECT_TRUE(call.file == nullptr || *call.file != "Data/title.png");
    }
}

TEST_F(FieldStart, WithoutTheEmptyCellsPictureTheFieldHasNoSizeButStillPlays) {
    std::vector<platform::GraphicHandle> images = loadCellImages();
    // Stands for an empty cell's picture that failed to load. Its size counts as 0 x 0, so the
    // field's right and bottom edges fall on its origin, 20, 110.
    images.at(0) = -1;
    field.initialize({16, 12}, {20, 110}, images);
    EXPECT_EQ((std::vector<int>{field.fieldRight, field.fieldBottom}), (std::vector<int>{20, 110}));
    // The panel keeps its gap of 20 pixels, 20 + 20 = 40, but takes its height of 0 from the
    // field.
    EXPECT_EQ((std::vector<int>{field.status.x, field.status.height}), (std::vector<int>{40, 0}));

    // Left alone, the pieces pile up in the spawn columns until they overflow.
    int frames = 0;
    // The rules count in cells and not in pixels, so the game still runs to its end. The limit
    // stops the loop if it doesn't.
    while (!field.gameOver && frames < 5000) {
        field.update();
        field.draw();
        ++frames;
    }
    EXPECT_TRUE(field.gameOver);
    EXPECT_TRUE(field.pile.overflow);
}

TEST_F(FieldStart, ASecondInitializeStartsAFreshGame) {
    tessellux_test::startGame(field);
    // Play a lost game, with the first piece moved to column 3.
    hl::setKeys({platform::key::kLeft});
    for (int frame = 0; frame < 20; ++frame) {
        field.update();
        field.draw();
    }
    hl::setKeys({});
    // There is no frame limit here: the loop relies on untouched pieces piling up until the game
    // is lost.
    while (!field.gameOver) {
        field.update();
        field.draw();
    }
    // Set after the game so that the second initialize has a flag to clear.
    field.background = platform::loadImage("Data/gameBackGraph.jpg");
    field.showBackground = true;
    // Makes sure that there are old blocks to remove; otherwise the check for an empty pile below
    // would prove nothing.
    ASSERT_FALSE(field.pile.blocks.empty());
    // Released sounds come back only by loading them again.
    platform::deleteAllSounds();
    // The old handle no longer leads to a sound, so the second start can't simply play it again.
    ASSERT_EQ(hl::soundFile(field.bgm), nullptr);

    tessellux_test::startGame(field);
    EXPECT_EQ(field.counters, (PlayCounters{50, 0, 0, 0, 50, 400}));
    EXPECT_TRUE(field.running);
    EXPECT_FALSE(field.gameOver || field.cleared || field.showBackground);
    EXPECT_EQ(field.sweepErased, 0);
    EXPECT_TRUE(field.pile.blocks.empty());
    EXPECT_FALSE(field.pile.overflow);
    EXPECT_EQ((std::vector<int>{field.timeline.column, field.timeline.frameCounter}),
              (std::vector<int>{0, 0}));
    // Column 8 also shows that the spawn column, which is shared by all pieces and followed the
    // first piece to the left, is back in the middle.
    EXPECT_EQ((std::vector<int>{field.piece.column, field.piece.row, field.piece.frameCount}),
              (std::vector<int>{8, 0, 0}));
    EXPECT_TRUE(allCells(field.cells, Empty, 12, 16));
    EXPECT_TRUE(allCells(field.cellImages, 0, 12, 16));
    // Members added on top of those from the first game would make this number larger.
    EXPECT_EQ(field.status.members.size(), 18u);
    ASSERT_NE(hl::soundFile(field.bgm), nullptr) << "the music is loaded again";
    EXPECT_TRUE(hl::isPlaying(field.bgm));
}
