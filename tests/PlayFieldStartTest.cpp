// PlayField::start: the arguments it refuses, the layout it works out from
// the empty cell's picture, and the fresh game every call starts.

#include "field/PlayField.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FieldData.h"
#include "ProgrammingErrorText.h"
#include "platform/headless/Headless.h"
#include "rules/Counters.h"
#include "scenes/KitRandom.h"

namespace hl = platform::headless;
using tessellux_test::loadCellImages;
using tessellux_test::kField;
using tessellux_test::kFieldOrigin;

namespace {

// Drives PlayField::start against the headless backend and compares the field's public state and
// the backend's recordings with fixed expected values. The tests start the field, directly or
// through the shared startGame helper, may run frames to bring it into a used state, then read it
// back. One KitRandom serves every start and update of a test, and describe turns the whole field
// into text so that two moments can be compared at once.
class FieldStart : public ::testing::Test {
protected:
    void SetUp() override { hl::reset(); }

    void start(rules::FieldSize size, const std::vector<platform::GraphicHandle>& images) {
        field.start(size, kFieldOrigin, images, random);
    }
    // The events that update returns are dropped, so no sound is played for a step here.
    void frame(platform::GameKeys keys = {}) {
        field.update(keys, random);
        field.draw();
    }

    /// Whether every cell of the game holds `kind` and every sprite shows
    /// the picture `handle`.
    bool allCells(int kind, platform::GraphicHandle handle) const {
        // The game's cells and the sprites are separate grids, so both are compared at each
        // position. A field of no rows or columns would pass, so the size needs a check of its
        // own.
        for (int r = 0; r < field.fieldSize().rows; ++r) {
            for (int c = 0; c < field.fieldSize().columns; ++c) {
                if (field.game().cells().at(r, c) != kind || field.sprites().at(r, c).handle != handle) return false;
            }
        }
        return true;
    }

    const tessellux_test::GameDataRoot root;
    KitRandom random;
    PlayField field;
};

/// Everything a start sets, as text, to see that a refused start changed none
/// of it.
std::string describe(const PlayField& field) {
    const rules::Game& game = field.game();
    std::ostringstream text;
    // The three flags print as digits without a gap: a running game, neither over nor cleared,
    // with nothing erased gives "game 100 0".
    text << "game " << game.running() << game.gameOver() << game.cleared() << ' ' << game.sweepErased() << " counters";
    for (int i = 0; i < rules::Counters::kCount; ++i) text << ' ' << game.counters()[i];
    text << "\npiece " << game.piece().column << ',' << game.piece().row << " t" << game.piece().frameCount << " pile "
         << game.pile().size() << " line " << game.timeline().column << " t" << game.timeline().frameCounter;
    text << "\nfield " << field.fieldSize().columns << 'x' << field.fieldSize().rows << " at " << field.origin().x << ','
         << field.origin().y << " to " << field.fieldRight() << ',' << field.fieldBottom() << " background "
         << field.backgroundShown() << ' ' << field.background() << " shade " << field.shade().handle << '@' << field.shade().x
         << ',' << field.shade().y << "\npictures";
    for (const platform::GraphicHandle handle : field.kindImages()) text << ' ' << handle;
    text << "\nsounds " << field.sounds().music << ' ' << field.sounds().land << ' ' << field.sounds().vanish << ' '
         << field.sounds().square << "\npanel " << field.status().x << ',' << field.status().y << ' ' << field.status().width
         << 'x' << field.status().height << "\nsprites " << field.sprites().columns << 'x' << field.sprites().rows << " of "
         << field.sprites().cellWidth << 'x' << field.sprites().cellHeight;
    // Each cell adds its kind and its picture, so a change in one grid alone still alters the
    // text.
    for (int r = 0; r < field.sprites().rows; ++r) {
        text << '\n';
        for (int c = 0; c < field.sprites().columns; ++c) {
            text << game.cells().at(r, c) << ':' << field.sprites().at(r, c).handle << ' ';
        }
    }
    return text.str();
}

// These strings are compared whole with the reported text, so every character counts, line breaks
// included. The prefix must stay above the others, which are built from it in order of definition.
const std::string kPrefix = "FallingBlock::initialize より、プログラマーの方へ。\n";
const std::string kSizeError = kPrefix + "指定した広さが正の数になっていません。\n\n(ﾟдﾟ；) <土地をください";
const std::string kLargeError = kPrefix + "指定した広さが大きすぎます。";
const std::string kImagesError = kPrefix + "与えられた画像ハンドルが足りません。\n\n(ヽﾟд)画像ｸﾚｸﾚ";

}  // namespace

// The cases also fix the order of the tests: too small, then too large, then too few pictures. A
// size of 16 x 33 with 6 pictures breaks two rules and must report the size.
TEST_F(FieldStart, BadArgumentsAreAProgrammingErrorAndChangeNothing) {
    struct Case {
        rules::FieldSize size;
        std::size_t images;
        const std::string* text;
    };
    // Positive sizes can be too small as well: 2 columns or 1 row gets the same text as zero or a
    // negative number.
    const Case cases[] = {
        {{0, 12}, 7, &kSizeError},   {{16, -1}, 7, &kSizeError},  {{2, 12}, 7, &kSizeError},
        {{16, 1}, 7, &kSizeError},   {{0, 12}, 6, &kSizeError},  // the size is tested first
        {{33, 12}, 7, &kLargeError}, {{16, 33}, 6, &kLargeError}, {{16, 12}, 6, &kImagesError},
        {{16, 12}, 0, &kImagesError},
    };
    // A game under way, its piece moved, its panel and sprites in use.
    tessellux_test::startGame(field);
    // A new game hides its background, so showing it here makes a wrongly accepted start visible
    // in the description.
    field.showBackground(platform::loadImage("Data/gameBackGraph.jpg"));
    platform::GameKeys left;
    left.press(platform::GameKey::Left);
    // Holding Left takes the piece away from its starting state, which a reset would bring back.
    for (int update = 0; update < 30; ++update) frame(left);
    const std::string before = describe(field);
    const int pictures = hl::loadedImageCount();
    const int sounds = hl::loadedSoundCount();

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.columns << " x " << c.size.rows << ", " << c.images);
        std::vector<platform::GraphicHandle> images = loadCellImages();
        // Seven pictures are enough, so cutting the list to 6 or 0 makes it too short.
        images.resize(c.images);
        // Cleared after the pictures are loaded, so that what is recorded below comes from the
        // refused start alone.
        hl::clearRecording();
        EXPECT_EQ(tessellux_test::programmingErrorText([&] { start(c.size, images); }), *c.text);
        EXPECT_EQ(describe(field), before);
        EXPECT_TRUE(hl::recording().sounds.empty()) << "the music goes on";
        // A refused start must not draw random numbers either, or the pieces that follow in the
        // running game would differ.
        EXPECT_TRUE(hl::recording().randoms.empty());
        // loadCellImages has run again by now, so this also relies on files already loaded not
        // being counted twice.
        EXPECT_EQ(hl::loadedImageCount(), pictures);
        EXPECT_EQ(hl::loadedSoundCount(), sounds);
    }
}

TEST_F(FieldStart, LaysTheFieldOutFromTheEmptyCellsPicture) {
    // An eighth picture is accepted, but no cell ever shows it.
    std::vector<platform::GraphicHandle> images = loadCellImages();
    images.push_back(platform::loadImage("Data/title.png"));
    start(kField, images);

    // Only the first seven handles are kept, in the order given, since a cell's kind is the index
    // of its picture.
    EXPECT_EQ(std::vector<platform::GraphicHandle>(field.kindImages().begin(), field.kindImages().end()),
              std::vector<platform::GraphicHandle>(images.begin(), images.begin() + 7));
    EXPECT_EQ(
        (std::vector<int>{field.fieldSize().columns, field.fieldSize().rows, field.origin().x, field.origin().y}),
        (std::vector<int>{16, 12, 20, 110}));
    // 25 x 25 cells: the field spans x 20..420 and y 110..410; the panel
    // stands 20 pixels right of it, 200 wide and as tall as the field.
    EXPECT_EQ(field.fieldRight(), 420);
    EXPECT_EQ(field.fieldBottom(), 410);
    EXPECT_EQ((std::vector<int>{field.status().x, field.status().y, field.status().width, field.status().height}),
              (std::vector<int>{440, 110, 200, 300}));
    EXPECT_EQ((std::vector<int>{field.sprites().cellWidth, field.sprites().cellHeight}), (std::vector<int>{25, 25}));
    ASSERT_NE(hl::imageFile(field.shade().handle), nullptr);
    EXPECT_EQ(*hl::imageFile(field.shade().handle), "Data/black.bmp");
    EXPECT_EQ(std::make_pair(field.shade().x, field.shade().y), std::make_pair(20, 110));

    const rules::Game& game = field.game();
    EXPECT_TRUE(allCells(rules::Empty, images.at(0)));
    // The first counter is the time left and the second the distance; the last, 400, is the
    // distance that clears the game.
    EXPECT_EQ(game.counters(), (rules::Counters{50, 0, 0, 0, 50, 400}));
    EXPECT_TRUE(game.running());
    EXPECT_FALSE(game.gameOver() || game.cleared() || field.backgroundShown());
    EXPECT_EQ(game.timeline().columns, 16);
    EXPECT_EQ(game.piece().fallInterval, 20);
    // Half of the 16 columns: the piece starts at column 8.
    EXPECT_EQ(game.piece().column, 8);

    // Pairing each handle with its file catches two sounds that were swapped, which a test for
    // valid handles would miss.
    const std::pair<platform::SoundHandle, const char*> sounds[] = {{field.sounds().music, "Data/mainBGM.ogg"},
                                                                    {field.sounds().land, "Data/land.wav"},
                                                                    {field.sounds().vanish, "Data/vanish.wav"},
                                                                    {field.sounds().square, "Data/square.mp3"}};
    for (const auto& [handle, file] : sounds) {
        ASSERT_NE(hl::soundFile(handle), nullptr) << file;
        EXPECT_EQ(*hl::soundFile(handle), file);
    }
    EXPECT_TRUE(hl::isPlaying(field.sounds().music));
    EXPECT_EQ(hl::soundVolume(field.sounds().music), 255);
    const auto& calls = hl::recording().sounds;
    ASSERT_FALSE(calls.empty());
    // This compares pointers, not text. As the last sound call, the looping music must start after
    // anything else that start does with sounds.
    EXPECT_EQ(calls.back().file, hl::soundFile(field.sounds().music));
    EXPECT_EQ(calls.back().mode, static_cast<int>(platform::PlayMode::Loop));

    field.update({}, random);
    // Drops what the start and the update recorded, leaving the calls of a single draw.
    hl::clearRecording();
    field.draw();
    for (const hl::DrawCall& call : hl::recording().draws) {
        // Calls without a file, such as blend changes and texts, show no picture and pass.
        EXPECT_TRUE(call.file == nullptr || *call.file != "Data/title.png");
    }
}

TEST_F(FieldStart, WithoutTheEmptyCellsPictureTheFieldHasNoSizeButStillPlays) {
    std::vector<platform::GraphicHandle> images = loadCellImages();
    // Only the empty cell's handle is invalid; the other six pictures stay usable.
    images.at(0) = -1;
    start(kField, images);
    // With cells of size 0 the right edge is 20 + 16 * 0 = 20 and the bottom 110 + 12 * 0 = 110.
    // The panel still stands 20 pixels further right, at 40, with height 0.
    EXPECT_EQ((std::vector<int>{field.fieldRight(), field.fieldBottom()}), (std::vector<int>{20, 110}));
    EXPECT_EQ((std::vector<int>{field.status().x, field.status().height}), (std::vector<int>{40, 0}));

    // Left alone, the pieces pile up in the spawn columns until they overflow.
    int frames = 0;
    // The limit makes a game that never ends fail the test instead of hanging it.
    while (!field.game().gameOver() && frames < 5000) {
        frame();
        ++frames;
    }
    EXPECT_TRUE(field.game().gameOver());
    // Tells an overflow from a game that ran out of time, which also sets gameOver.
    EXPECT_TRUE(field.game().pile().overflow);
}

TEST_F(FieldStart, ASecondStartBeginsAFreshGame) {
    tessellux_test::startGame(field);
    // Play a lost game, with the first piece moved to column 3.
    platform::GameKeys left;
    left.press(platform::GameKey::Left);
    for (int update = 0; update < 20; ++update) frame(left);
    while (!field.game().gameOver()) frame();
    field.showBackground(platform::loadImage("Data/gameBackGraph.jpg"));
    // Without blocks in the pile here, the empty pile expected after the second start would prove
    // nothing.
    ASSERT_GT(field.game().pile().size(), 0u);
    // Released sounds come back only by loading them again.
    platform::deleteAllSounds();
    // The old handle must be dead at this point, so that a valid one later can only come from
    // loading again.
    ASSERT_EQ(hl::soundFile(field.sounds().music), nullptr);

    tessellux_test::startGame(field);
    const rules::Game& game = field.game();
    EXPECT_EQ(game.counters(), (rules::Counters{50, 0, 0, 0, 50, 400}));
    EXPECT_TRUE(game.running());
    EXPECT_FALSE(game.gameOver() || game.cleared() || field.backgroundShown());
    EXPECT_EQ(game.sweepErased(), 0);
    EXPECT_EQ(game.pile().size(), 0u);
    EXPECT_FALSE(game.pile().overflow);
    // The lost game moved both values on; the line must be back at the first column with its count
    // at 0.
    EXPECT_EQ((std::vector<int>{game.timeline().column, game.timeline().frameCounter}), (std::vector<int>{0, 0}));
    EXPECT_EQ((std::vector<int>{game.piece().column, game.piece().row, game.piece().frameCount}),
              (std::vector<int>{8, 0, 0}));
    EXPECT_TRUE(allCells(rules::Empty, field.kindImages()[rules::Empty]));
    // The panel must be rebuilt, not extended: adding to the old members would give 36.
    EXPECT_EQ(field.status().members.size(), 18u);
    ASSERT_NE(hl::soundFile(field.sounds().music), nullptr) << "the music is loaded again";
    EXPECT_TRUE(hl::isPlaying(field.sounds().music));
}
