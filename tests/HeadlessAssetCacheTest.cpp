// The headless backend loads each file once: the same file gives the same
// handle, released sounds come back under their old handle, and a hundred
// games in a row add no entries.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "FieldData.h"
#include "TempFolder.h"
#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;
using tessellux_test::kGameData;

namespace {

// One file to load; the flag decides whether it goes through the sound or the image calls.
struct Asset {
    const char* path;
    bool sound;
};

// What every game start loads, in the game's order.
constexpr Asset kGameAssets[] = {
    {"Data/gameover.png", false},     {"Data/clearNotification.png", false}, {"Data/clear.jpg", false},
    {"Data/mainBGM.ogg", true},       {"Data/land.wav", true},               {"Data/vanish.wav", true},
    {"Data/square.mp3", true},        {"Data/graphTime.bmp", false},         {"Data/graphDistance.bmp", false},
    {"Data/graphBlocks.bmp", false},  {"Data/graphEfficiency.bmp", false},   {"Data/blueBlock.bmp", false},
    {"Data/whiteBlock.bmp", false},   {"Data/black.bmp", false},             {"Data/gameBackGraph.jpg", false},
};

// Where the music stands in that list.
constexpr std::size_t kMusic = 3;

// Images and sounds are numbered separately, so the same handle can stand for one of each. A
// handle means something only together with its asset's kind.
int load(const Asset& asset) {
    return asset.sound ? platform::loadSound(asset.path) : platform::loadImage(asset.path);
}

// The result is null for a handle that has no file, so callers check it before reading the name.
const std::string* fileOf(const Asset& asset, int handle) {
    return asset.sound ? hl::soundFile(handle) : hl::imageFile(handle);
}

// The handles come back in the order of the list, so handles[i] belongs to kGameAssets[i].
std::vector<int> loadAll() {
    std::vector<int> handles;
    for (const Asset& asset : kGameAssets) handles.push_back(load(asset));
    return handles;
}

// Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class HeadlessAssetCache : public ::testing::Test {
protected:
    // The backend's entries and the asset root outlive a single test, so both are set anew; the
    // handle numbers and counts expected below depend on an empty start.
    void SetUp() override {
        hl::reset();
        platform::setAssetRoot(kGameData);
    }
    void TearDown() override {
        platform::setAssetRoot("");
        hl::reset();
    }
};

}  // namespace

TEST_F(HeadlessAssetCache, LoadingAFileAgainGivesItsHandleBackWithoutANewEntry) {
    for (const Asset& asset : kGameAssets) {
        SCOPED_TRACE(asset.path);
        const int first = load(asset);
        // Without this check a file that never loads would pass the next loop, since -1 equals -1.
        ASSERT_NE(first, -1);
        const int images = hl::loadedImageCount();
        const int sounds = hl::loadedSoundCount();
        for (int again = 0; again < 3; ++again) EXPECT_EQ(load(asset), first);
        EXPECT_EQ(hl::loadedImageCount(), images);
        EXPECT_EQ(hl::loadedSoundCount(), sounds);
        ASSERT_NE(fileOf(asset, first), nullptr);
        EXPECT_EQ(*fileOf(asset, first), asset.path);
    }
    // The 15 files are all different, so they make 15 entries together, 11 images and 4 sounds,
    // although each was loaded four times.
    EXPECT_EQ(hl::loadedImageCount() + hl::loadedSoundCount(), static_cast<int>(std::size(kGameAssets)));
}

TEST_F(HeadlessAssetCache, AFileIsKnownByWhereItResolvesAndByThePathAsPassed) {
    struct Case {
        const char* root;
        Asset asset;
        int handle;
        const char* why;
    };
    const Case cases[] = {
        {kGameData, {"Data/title.png", false}, 1, "first load"},
        {TESSELLUX_TEST_DATA "/title-only", {"Data/title.png", false}, 2, "another root: another file"},
        {kGameData, {"Data/title.png", false}, 1, "back to the first root"},
        {kGameData, {TESSELLUX_TEST_DATA "/game/Data/title.png", false}, 3, "spelled otherwise"},
        {kGameData, {"Data/mainBGM.ogg", true}, 1, "first load"},
        {kGameData, {TESSELLUX_TEST_DATA "/game/Data/mainBGM.ogg", true}, 2, "spelled otherwise"},
        {kGameData, {"Data/mainBGM.ogg", true}, 1, "the first spelling again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.root << " " << c.asset.path << ": " << c.why);
        // The root has to be set before the load, because a relative path is resolved against it.
        // The same "Data/title.png" gives handle 1 under one root and 2 under the other.
        platform::setAssetRoot(c.root);
        const int handle = load(c.asset);
        EXPECT_EQ(handle, c.handle);
        ASSERT_NE(fileOf(c.asset, handle), nullptr);
        EXPECT_EQ(*fileOf(c.asset, handle), c.asset.path) << "each handle reports the path as passed";
    }
    // Seven loads leave five entries: three for the picture (two roots and one full path) and two
    // for the music (two spellings). The sounds start again at 1 because they have their own
    // numbering.
    EXPECT_EQ(hl::loadedImageCount(), 3);
    EXPECT_EQ(hl::loadedSoundCount(), 2);
}

TEST_F(HeadlessAssetCache, AFailedLoadIsNotRememberedSoAFileThatAppearsLaterLoads) {
    tessellux_test::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    platform::setAssetRoot(folder.path().string());
    const Asset late[] = {{"Data/late.png", false}, {"Data/late.ogg", true}};
    for (const Asset& asset : late) EXPECT_EQ(load(asset), -1);
    EXPECT_EQ(hl::loadedImageCount(), 0);
    EXPECT_EQ(hl::loadedSoundCount(), 0);

    // The picture has to be a real one because its size is decoded; for the sound the four header
    // bytes are enough.
    folder.write("Data/late.png", readFile(TESSELLUX_TEST_DATA "/kit/picture.png"));
    folder.write("Data/late.ogg", "OggS");
    for (const Asset& asset : late) {
        SCOPED_TRACE(asset.path);
        // Both files get handle 1, each in its own numbering, so the failed loads before used up
        // no number.
        EXPECT_EQ(load(asset), 1);
    }
    int width = 0, height = 0;
    EXPECT_TRUE(platform::imageSize(1, width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
}

TEST_F(HeadlessAssetCache, AHundredGamesGetTheSameHandlesAndTheirPlaysAreRecordedWithTheirFiles) {
    // Start-up: everything loaded, the music started, then every sound released.
    const std::vector<int> handles = loadAll();
    // Failed loads would repeat as -1 in every game and still compare equal to this list, so they
    // are ruled out first.
    for (std::size_t i = 0; i < handles.size(); ++i) ASSERT_NE(handles[i], -1) << kGameAssets[i].path;
    const int images = hl::loadedImageCount();
    const int sounds = hl::loadedSoundCount();
    platform::playSound(handles[kMusic], platform::PlayMode::Loop);
    // The first game below thus loads released sounds, while the later ones load sounds that are
    // still there. Both ways must give the same handles.
    platform::deleteAllSounds();

    // The loop stops after the first game with a failure, as the other games would most likely
    // only repeat its messages.
    for (int game = 1; game <= 100 && !HasFailure(); ++game) {
        SCOPED_TRACE(testing::Message() << "game " << game);
        // The record is emptied for each game; the plays of the game before would otherwise be
        // compared as well.
        hl::clearRecording();
        EXPECT_EQ(loadAll(), handles);
        EXPECT_EQ(hl::loadedImageCount(), images);
        EXPECT_EQ(hl::loadedSoundCount(), sounds);
        std::vector<std::string> played;
        for (std::size_t i = 0; i < handles.size(); ++i) {
            if (!kGameAssets[i].sound) continue;
            platform::playSound(handles[i], platform::PlayMode::Once);
            played.push_back(kGameAssets[i].path);
        }
        EXPECT_TRUE(hl::isPlaying(handles[kMusic]));
        platform::stopSound(handles[kMusic]);
        EXPECT_FALSE(hl::isPlaying(handles[kMusic]));

        std::vector<std::string> recorded;
        for (const hl::SoundCall& call : hl::recording().sounds) {
            // The stop of the music is in the record too, so only plays are picked out. A play
            // without a file is written as "null", which makes the comparison fail without reading
            // a null pointer.
            if (call.kind == hl::SoundCall::Kind::Play) recorded.push_back(call.file == nullptr ? "null" : *call.file);
        }
        EXPECT_EQ(recorded, played);
    }
}
