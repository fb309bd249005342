// The headless backend: real picture sizes, sound files recognised by their
// headers, handles, the record of calls, the key script and the error exit.
// Loading a file again is covered by HeadlessAssetCacheTest.cpp.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "TempFolder.h"
#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;
using tessellux_test::TempFolder;
using DrawKind = hl::DrawCall::Kind;
using SoundKind = hl::SoundCall::Kind;

namespace {

class HeadlessKit : public ::testing::Test {
protected:
    // The backend's state is shared by all tests in the process. It is reset before and after each
    // one so that handles start at 1 and no key script or recording is carried over.
    void SetUp() override {
        hl::reset();
        platform::setAssetRoot(TESSELLUX_TEST_DATA);
    }
    void TearDown() override {
        platform::setAssetRoot("");
        hl::reset();
    }
};

// Feeds a fixed list of frames, then reports the end of the script.
class FrameList : public platform::KeySource {
public:
    // The frames are moved into the list, so the source does not depend on the caller's vectors.
    explicit FrameList(std::vector<std::vector<int>> frames) : frames_(std::move(frames)) {}
    bool nextFrame(platform::KeyboardState& keys) override {
        // Every call is counted, including the one that finds the script ended; a test can tell
        // from it whether the backend asks again.
        ++asked;
        if (next_ >= frames_.size()) return false;
        // The state is cleared first, so a key counts as held only in the frames that list it. The
        // codes are used as indexes without a check and must lie within the keyboard state.
        keys.fill(0);
        for (int code : frames_[next_]) keys[static_cast<std::size_t>(code)] = 1;
        ++next_;
        return true;
    }
    int asked = 0;

private:
    std::vector<std::vector<int>> frames_;
    std::size_t next_ = 0;
};

// The scan codes of the game keys held now, in GameKey order (which is also
// the codes' order).
std::vector<int> keysDown() {
    // The result follows the order of the game keys and not that in which they were pressed: a
    // frame scripted as {203, 45} is read back as {45, 203}.
    const platform::GameKeys keys = platform::readGameKeys();
    std::vector<int> down;
    for (int key = 0; key < platform::kGameKeyCount; ++key) {
        if (keys.held(static_cast<platform::GameKey>(key))) {
            down.push_back(platform::key::kGameKeyCodes[static_cast<std::size_t>(key)]);
        }
    }
    return down;
}

}  // namespace

// ---- Pictures ---------------------------------------------------------------

TEST_F(HeadlessKit, PicturesGetHandlesFromOneWithTheirDecodedSizeAndThePathAsPassed) {
    struct Case {
        std::string path;
        int width, height;
    };
    const Case cases[] = {
        {"kit/picture.png", 3, 2},
        {"kit/picture.bmp", 5, 4},
        {"kit/picture.jpg", 7, 6},
        {TESSELLUX_TEST_DATA "/kit/picture.jpg", 7, 6},
    };
    // Handles are given out in load order. The last path leads to the same file as the third, but
    // it is spelled differently and so gets handle 4 of its own.
    int expectedHandle = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::GraphicHandle handle = platform::loadImage(c.path.c_str());
        EXPECT_EQ(handle, expectedHandle++);
        // The size starts at a value no picture can have, so an output that is never written shows
        // up.
        int width = -1, height = -1;
        EXPECT_TRUE(platform::imageSize(handle, width, height));
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        ASSERT_NE(hl::imageFile(handle), nullptr);
        EXPECT_EQ(*hl::imageFile(handle), c.path);
    }
    EXPECT_EQ(hl::loadedImageCount(), 4);
}

TEST_F(HeadlessKit, PicturesThatCannotBeReadGiveMinusOneAndUseUpNoHandle) {
    // The list covers a file that is not there, two that cannot be decoded, a folder, an empty
    // path and a null one. Each must fail without ending the program.
    const char* paths[] = {"kit/missing.png", "kit/corrupt.png", "kit/truncated.png", "kit", "", nullptr};
    for (const char* path : paths) {
        // A null path is replaced for the trace message only; the load below still gets the null
        // pointer.
        SCOPED_TRACE(path == nullptr ? "null" : path);
        EXPECT_EQ(platform::loadImage(path), -1);
    }
    EXPECT_EQ(hl::loadedImageCount(), 0);
    // The first picture that loads gets handle 1, so the six failures took no numbers.
    EXPECT_EQ(platform::loadImage("kit/picture.png"), 1);
}

TEST_F(HeadlessKit, InvalidPictureHandlesLeaveTheSizeUntouched) {
    ASSERT_EQ(platform::loadImage("kit/picture.png"), 1);
    // Only handle 1 is valid. The values 0 and 2 lie right beside it, and the two extremes would
    // go wrong in a lookup that computes an index without checking the range first.
    for (int handle : {-1, 0, 2, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(handle);
        int width = -7, height = -7;
        EXPECT_FALSE(platform::imageSize(handle, width, height));
        EXPECT_EQ(width, -7);
        EXPECT_EQ(height, -7);
        EXPECT_EQ(hl::imageFile(handle), nullptr);
    }
    // The handle that was valid a moment ago is unknown after a reset, and the size is again left
    // as it was.
    hl::reset();
    int width = -7, height = -7;
    EXPECT_FALSE(platform::imageSize(1, width, height)) << "reset forgets every picture";
    EXPECT_EQ(width, -7);
}

// ---- Sounds -----------------------------------------------------------------

TEST_F(HeadlessKit, SoundsAreAcceptedByTheirHeaderWhateverTheirName) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    // A wave file needs "RIFF" and, at byte 8, "WAVE"; the cut one ends after 11 of the 12 bytes.
    // An MPEG frame starts with 0xFF and a byte whose top three bits are set: 0xFB and 0xE3 have
    // them, 0xD8 (binary 11011000) does not. The s suffix keeps the zero bytes inside the strings,
    // where a plain literal would end at the first one.
    const Case cases[] = {
        {"wave.wav", "RIFF\x24\0\0\0WAVEfmt "s, true},
        {"video.wav", "RIFF\x24\0\0\0AVI LIST"s, false},
        {"cut.wav", "RIFF\x24\0\0\0WAV"s, false},
        {"vorbis.ogg", "OggS\0\x02\0\0"s, true},
        {"tagged.mp3", "ID3\x04\0\0\0\0\0\0"s, true},
        {"layer3.mp3", "\xFF\xFB\x90\x64"s, true},
        {"mpeg25.mp3", "\xFF\xE3\x18\xC4"s, true},
        {"photo.mp3", "\xFF\xD8\xFF\xE0"s, false},
        {"lonely.mp3", "\xFF"s, false},
        {"vorbis.wav", "OggS"s, true},
        {"text.wav", "hello, world"s, false},
        {"empty.ogg", ""s, false},
    };
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    for (const Case& c : cases) folder.write("Data/"s + c.name, c.bytes);
    platform::setAssetRoot(folder.path().string());

    // The number goes up only for accepted files, so a rejected one in between must not leave a
    // gap: "layer3.mp3" gets 4, "mpeg25.mp3" 5 and, after two rejected files, "vorbis.wav" 6.
    int expectedHandle = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "Data/"s + c.name;
        const platform::SoundHandle handle = platform::loadSound(path.c_str());
        if (!c.accepted) {
            EXPECT_EQ(handle, -1);
            continue;
        }
        EXPECT_EQ(handle, expectedHandle++);
        ASSERT_NE(hl::soundFile(handle), nullptr);
        EXPECT_EQ(*hl::soundFile(handle), path);
    }
    EXPECT_EQ(platform::loadSound("Data/missing.wav"), -1);
    // A folder cannot be read as a sound, even though it exists.
    EXPECT_EQ(platform::loadSound("Data"), -1);
    EXPECT_EQ(platform::loadSound(nullptr), -1);
    EXPECT_EQ(hl::loadedSoundCount(), expectedHandle - 1);
}

TEST_F(HeadlessKit, DeletingAllSoundsReleasesEveryHandleUntilItsFileIsLoadedAgain) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    // The length is given because the text contains zero bytes; without it the string would end
    // after "RIFF".
    folder.write("Data/land.wav", std::string("RIFF\0\0\0\0WAVE", 12));
    folder.write("Data/mainBGM.ogg", "OggS");
    platform::setAssetRoot(folder.path().string());

    const platform::SoundHandle land = platform::loadSound("Data/land.wav");
    const platform::SoundHandle music = platform::loadSound("Data/mainBGM.ogg");
    ASSERT_EQ(land, 1);
    ASSERT_EQ(music, 2);
    EXPECT_EQ(hl::soundVolume(music), 255);
    // The volume is lowered here so that the load after the release can show that it is back at
    // full.
    platform::setSoundVolume(music, 128);
    EXPECT_EQ(hl::soundVolume(music), 128);
    platform::setSoundVolume(land, 300);
    EXPECT_EQ(hl::soundVolume(land), 255) << "volumes are clamped";
    // The music is still playing when all sounds are deleted, while the other sound has already
    // been stopped. The release has to end the one that is still running.
    platform::playSound(music, platform::PlayMode::Loop);
    platform::playSound(land, platform::PlayMode::Once);
    platform::stopSound(land);
    EXPECT_TRUE(hl::isPlaying(music));
    EXPECT_FALSE(hl::isPlaying(land));

    platform::deleteAllSounds();
    EXPECT_EQ(hl::loadedSoundCount(), 2) << "the files are kept for their next load";
    // A released handle has no file, is not playing and reports volume -1. Playing it or setting
    // its volume changes none of this.
    for (platform::SoundHandle old : {land, music}) {
        SCOPED_TRACE(old);
        EXPECT_EQ(hl::soundFile(old), nullptr);
        EXPECT_FALSE(hl::isPlaying(old));
        EXPECT_EQ(hl::soundVolume(old), -1);
        platform::playSound(old, platform::PlayMode::Once);
        platform::setSoundVolume(old, 255);
        EXPECT_EQ(hl::soundVolume(old), -1);
    }
    EXPECT_FALSE(hl::isPlaying(music)) << "a released sound cannot be started";

    // Loading again gives the file's handle back, at full volume; the sound
    // that was not loaded again stays released.
    EXPECT_EQ(platform::loadSound("Data/mainBGM.ogg"), music);
    ASSERT_NE(hl::soundFile(music), nullptr);
    EXPECT_EQ(*hl::soundFile(music), "Data/mainBGM.ogg");
    // The 128 set before the release is gone: a reloaded sound starts at 255 like a new one.
    EXPECT_EQ(hl::soundVolume(music), 255);
    EXPECT_FALSE(hl::isPlaying(music)) << "the music stopped by the release does not come back by itself";
    // Loading one file revives only its own handle. The other sound still cannot be played,
    // although its entry is kept.
    EXPECT_EQ(hl::soundFile(land), nullptr);
    platform::playSound(land, platform::PlayMode::Once);
    EXPECT_FALSE(hl::isPlaying(land));
    // The reload used the entry that was already there, so there are still two.
    EXPECT_EQ(hl::loadedSoundCount(), 2);
}

// ---- The record ---------------------------------------------------------------

TEST_F(HeadlessKit, RecordsDrawSoundAndRandomCallsInOrderWithThePathsAsPassed) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    folder.write("Data/land.wav", std::string("RIFF\0\0\0\0WAVE", 12));
    // The asset root stays at the test data, so the sound outside it is named by its full path,
    // and the record has to show exactly that path.
    const std::string sound = (folder.path() / "Data/land.wav").string();

    const platform::GraphicHandle picture = platform::loadImage("kit/picture.png");
    const platform::GraphicHandle samePicture = platform::loadImage("kit/picture.png");
    const platform::SoundHandle land = platform::loadSound(sound.c_str());
    ASSERT_NE(picture, -1);
    ASSERT_NE(land, -1);
    EXPECT_EQ(picture, samePicture) << "a file is loaded once";
    // Volume changes are not recorded, which is why only four sound calls are expected below.
    platform::setSoundVolume(land, 255);

    const platform::Colour blue = platform::makeColor(0, 0, 255);
    platform::setBlendMode(platform::BlendMode::Alpha, 130);
    platform::drawImage(10, 20, picture);
    // The second corner lies to the left of the first; the record keeps the coordinates as passed
    // and does not reorder them.
    platform::drawImageStretched(1, 2, -3, 4, samePicture);
    platform::drawText(5, 6, blue, "100% 残り");
    platform::drawImage(7, 8, -1);
    platform::setBlendMode(platform::BlendMode::None, 0);
    platform::playSound(land, platform::PlayMode::Loop);
    platform::stopSound(land);
    // The two results are kept because the record must hold what the caller really received,
    // including the one for a maximum of 0.
    const int first = platform::randomInt(6);
    const int second = platform::randomInt(0);
    // Deleting the sounds before the last play makes that call use a released handle.
    platform::deleteAllSounds();
    platform::playSound(land, platform::PlayMode::Once);

    const hl::Recording& record = hl::recording();
    // The six entries are two blend changes, two images, one stretched image and one text. Loading
    // a file and making a colour are not recorded.
    ASSERT_EQ(record.draws.size(), 6u);
    const auto& d = record.draws;
    EXPECT_EQ(d[0].kind, DrawKind::Blend);
    EXPECT_EQ(d[0].mode, 1) << "the replay format numbers Alpha 1";
    EXPECT_EQ(d[0].param, 130);
    EXPECT_EQ(d[1].kind, DrawKind::Image);
    EXPECT_EQ(std::make_pair(d[1].x1, d[1].y1), std::make_pair(10, 20));
    // This compares pointers: the entry refers to the name the backend holds and not to a copy of
    // it.
    EXPECT_EQ(d[1].file, hl::imageFile(picture));
    ASSERT_NE(d[1].file, nullptr);
    EXPECT_EQ(*d[1].file, "kit/picture.png");
    EXPECT_EQ(d[2].kind, DrawKind::Stretched);
    EXPECT_EQ((std::vector<int>{d[2].x1, d[2].y1, d[2].x2, d[2].y2}), (std::vector<int>{1, 2, -3, 4}));
    // The picture drawn here came from the second load, and it refers to the same name as the
    // first.
    EXPECT_EQ(d[2].file, hl::imageFile(picture));
    EXPECT_EQ(d[3].kind, DrawKind::Text);
    EXPECT_EQ(std::make_pair(d[3].x1, d[3].y1), std::make_pair(5, 6));
    EXPECT_EQ(d[3].colour, blue);
    EXPECT_EQ(d[3].text, "100% 残り");
    EXPECT_EQ(d[4].kind, DrawKind::Image);
    // Drawing handle -1 is recorded like any other call, only without a file, so the record still
    // shows that the call was made.
    EXPECT_EQ(d[4].file, nullptr);
    EXPECT_EQ(d[5].kind, DrawKind::Blend);
    EXPECT_EQ(d[5].mode, 0) << "and None 0";

    ASSERT_EQ(record.sounds.size(), 4u);
    const auto& s = record.sounds;
    EXPECT_EQ(s[0].kind, SoundKind::Play);
    EXPECT_EQ(s[0].mode, 3) << "the replay format numbers a looped play 3";
    ASSERT_NE(s[0].file, nullptr);
    // The sounds were released after this play, yet its entry can still be read: the name outlives
    // the release.
    EXPECT_EQ(*s[0].file, sound);
    EXPECT_EQ(s[1].kind, SoundKind::Stop);
    EXPECT_EQ(s[1].file, s[0].file);
    EXPECT_EQ(s[2].kind, SoundKind::DeleteAll);
    EXPECT_EQ(s[3].kind, SoundKind::Play);
    EXPECT_EQ(s[3].file, nullptr) << "a deleted sound plays as no file";

    ASSERT_EQ(record.randoms.size(), 2u);
    // The random calls have their own list, in call order, each with the limit asked for and the
    // number returned.
    EXPECT_EQ(record.randoms[0].max, 6);
    EXPECT_EQ(record.randoms[0].result, first);
    EXPECT_EQ(record.randoms[1].max, 0);
    EXPECT_EQ(record.randoms[1].result, second);

    hl::clearRecording();
    EXPECT_TRUE(hl::recording().draws.empty());
    EXPECT_TRUE(hl::recording().sounds.empty());
    EXPECT_TRUE(hl::recording().randoms.empty());
}

// A steady frame allocates nothing, whether its calls are recorded (the
// replay tool, a million frames in constant memory) or not (benchmarks):
// recorded calls reuse what the frames before them left once cleared.
TEST_F(HeadlessKit, SteadyFramesAllocateNothingWithOrWithoutRecording) {
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    folder.write("Data/vanish.wav", std::string("RIFF\0\0\0\0WAVE", 12));
    const std::string soundPath = (folder.path() / "Data/vanish.wav").string();
    const char* longText = "a text far longer than any short-string buffer: 残り時間 100%";
    for (const bool record : {false, true}) {
        SCOPED_TRACE(record ? "recording" : "not recording");
        // The reset forgets every file, so the picture and the sound are loaded after it, once for
        // each setting.
        hl::reset({.seed = 3, .keys = nullptr, .record = record});
        const platform::GraphicHandle picture = platform::loadImage("kit/picture.png");
        const platform::SoundHandle sound = platform::loadSound(soundPath.c_str());
        ASSERT_NE(picture, -1);
        ASSERT_NE(sound, -1);
        // One frame makes seven draw calls, two sound calls and one random call. The two long
        // texts have different lengths, and their entries must both be reused by the frames that
        // follow.
        const auto frame = [&] {
            EXPECT_TRUE(platform::processMessages());
            platform::clearScreen();
            EXPECT_TRUE(platform::readGameKeys().none());
            platform::setBlendMode(platform::BlendMode::Alpha, 130);
            platform::drawImage(0, 0, picture);
            platform::drawImageStretched(0, 0, 9, 9, picture);
            platform::drawImage(0, 0, -1);
            platform::drawText(0, 0, platform::makeColor(255, 255, 255), longText);
            platform::drawText(0, 9, platform::makeColor(255, 255, 255), "a second text, also longer than that");
            platform::setBlendMode(platform::BlendMode::None, 0);
            platform::playSound(sound, platform::PlayMode::Once);
            platform::stopSound(sound);
            platform::randomInt(15);
            platform::flipScreen();
        };
        frame();  // the first frame's calls may allocate
        // Clearing keeps the storage the first frame needed, so the counted frames can fill it
        // again without allocating.
        hl::clearRecording();

        // The count starts only now, after the loads and the first frame, whose allocations are
        // allowed.
        const AllocationCount count;
        for (int i = 0; i < 3; ++i) {
            frame();
            if (record) {
                // The seven draws are blend, image, stretched image, image without a file, two
                // texts and blend, so the long text is at index 4. The checks have to come before
                // the record is cleared.
                ASSERT_EQ(hl::recording().draws.size(), 7u);
                EXPECT_EQ(hl::recording().draws[4].text, longText) << "texts are kept whole";
            }
            // The record is cleared inside the counted part, so clearing is held to the same rule
            // as drawing.
            hl::clearRecording();
        }
        EXPECT_EQ(count.made(), 0u);
        if (!record) {
            frame();
            EXPECT_TRUE(hl::recording().draws.empty());
            EXPECT_TRUE(hl::recording().sounds.empty());
            EXPECT_TRUE(hl::recording().randoms.empty());
            EXPECT_EQ(hl::blendMode(), platform::BlendMode::None) << "state is kept even when nothing is recorded";
            // One frame before the count, three within it and one after it make 5 flips.
            EXPECT_EQ(hl::flipCount(), 5u);
        }
    }
}

// ---- Frames and keys ------------------------------------------------------------

TEST_F(HeadlessKit, TheKeyScriptGivesEachFrameItsKeysThenClosesTheWindowForGood) {
    // The backend gets a pointer to this script, so the script has to live as long as frames are
    // asked for.
    FrameList script({{44}, {}, {203, 45}});
    hl::reset({.seed = 1, .keys = &script, .record = true});
    const std::vector<std::vector<int>> expected = {{44}, {}, {45, 203}};
    for (const auto& keys : expected) {
        // Each call takes the next entry of the script; reading the keys does not advance it, so
        // it can be done twice.
        ASSERT_TRUE(platform::processMessages());
        EXPECT_EQ(keysDown(), keys);
        EXPECT_EQ(keysDown(), keys) << "every read within a frame sees the same keys";
    }
    EXPECT_EQ(hl::frameCount(), 3u);
    for (int call = 0; call < 3; ++call) EXPECT_FALSE(platform::processMessages());
    // Three calls brought frames and the fourth reported the end. The two further tries must be
    // answered by the backend itself.
    EXPECT_EQ(script.asked, 4) << "the ended script is not asked again";
    // A call that finds the window closed is not counted as a frame.
    EXPECT_EQ(hl::frameCount(), 3u);
    EXPECT_TRUE(keysDown().empty());
}

TEST_F(HeadlessKit, WithoutAScriptKeysStayAsSetUntilACloseIsRequested) {
    // Codes outside 0..255 are ignored, and so are keys other than the
    // game's five (30 is A).
    hl::setKeys({44, 30, 208, -1, 256});
    // Without a script nothing clears the keys between frames, so they are set once and read in
    // all three.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(platform::processMessages());
        EXPECT_EQ(keysDown(), (std::vector<int>{44, 208}));
    }
    platform::KeyboardState all{};
    all[205] = 1;
    // A whole keyboard state replaces the one before, so 44 and 208 are no longer held. It can be
    // read at once, without another processMessages.
    hl::setKeys(all);
    EXPECT_EQ(keysDown(), (std::vector<int>{205}));
    hl::requestClose();
    EXPECT_FALSE(platform::processMessages());
    // The request is not used up by the first refused call: the window stays closed until the
    // reset.
    EXPECT_FALSE(platform::processMessages());
    EXPECT_EQ(hl::frameCount(), 3u);
    hl::reset();
    EXPECT_TRUE(platform::processMessages()) << "reset opens the window again";
    EXPECT_TRUE(keysDown().empty());
}

// ---- Window, colours, errors ------------------------------------------------------

TEST_F(HeadlessKit, StartUpCallsSucceedAndTheClientAreaIs640By480) {
    EXPECT_TRUE(platform::initKit("Tessellux"));
    EXPECT_TRUE(platform::clearScreen());
    EXPECT_TRUE(platform::flipScreen());
    EXPECT_EQ(hl::windowTitle(), "Tessellux");
    int width = 0, height = 0;
    platform::windowClientSize(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
}

TEST_F(HeadlessKit, ColoursPackClampedComponentsAsRRGGBB) {
    struct Case {
        int r, g, b;
        platform::Colour packed;
    };
    // Each component is limited to 0..255 before it is packed: -5 becomes 00, 300 becomes FF and
    // 128 is 80, which gives 0x00FF80. Without the limit, 256 would spill into the bits of the
    // component above it.
    const Case cases[] = {
        {255, 255, 255, 0xFFFFFFu}, {0, 0, 0, 0x000000u},  {0x12, 0x34, 0x56, 0x123456u},
        {-5, 300, 128, 0x00FF80u},  {256, -1, 1, 0xFF0001u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << ", " << c.g << ", " << c.b);
        EXPECT_EQ(platform::makeColor(c.r, c.g, c.b), c.packed);
    }
}

TEST(HeadlessKitDeathTest, TheErrorPathPrintsTheTextAndExitsWithMinusOne) {
    // The call ends the process, so it runs in a child process of its own. An exit status keeps
    // only the low eight bits, which turns -1 into 255, and the text is matched against the
    // child's error output.
    EXPECT_EXIT(platform::showErrorAndExit("Status::initializeより\n二行目の説明"),
                ::testing::ExitedWithCode(255), "Status::initializeより\n二行目の説明\n");
}
