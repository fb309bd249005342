// The whole program on the headless backend, game after game: every game
// start loads its pictures and sounds again, and each file still takes one
// entry, so the tables do not grow however many games are played.

#include <gtest/gtest.h>

#include "FieldData.h"
#include "app/Program.h"
#include "platform/ScanCodes.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

namespace {

// Holds Z down in the frames the test asks for.
class ZKey : public platform::KeySource {
public:
    bool nextFrame(platform::KeyboardState& keys) override {
        keys.fill(0);
        if (down) keys[platform::key::kZ] = 1;
        return true;
    }
    bool down = false;
};

// The game's files in tests/data/game/Data: 19 pictures and 4 sounds.
constexpr int kPictureFiles = 19;
constexpr int kSoundFiles = 4;

}  // namespace

TEST(ResourceReuse, EveryGameReusesTheFilesLoadedAtStartUp) {
    const tessellux_test::GameDataRoot root;
    ZKey z;
    hl::reset({.seed = 5, .keys = &z, .record = true});
    Program program;
    ASSERT_TRUE(program.startUp());
    EXPECT_EQ(hl::loadedImageCount(), kPictureFiles);
    EXPECT_EQ(hl::loadedSoundCount(), kSoundFiles);

    // Runs frames while the scene stays `scene`, tapping Z every other frame
    // when asked (a fresh press needs a frame without Z before it).
    const auto runWhile = [&](SceneState scene, bool tapZ, int limit) {
        for (int frame = 0; frame < limit && program.scene == scene; ++frame) {
            z.down = tapZ && frame % 2 == 1;
            hl::clearRecording();
            if (!program.runFrame()) break;
        }
        z.down = false;
    };

    for (int game = 1; game <= 3 && !testing::Test::HasFailure(); ++game) {
        SCOPED_TRACE(testing::Message() << "game " << game);
        runWhile(TitleScene, true, 4);
        ASSERT_NE(program.scene, TitleScene);
        // The starting frame loaded everything again and started the music.
        EXPECT_EQ(hl::loadedImageCount(), kPictureFiles);
        EXPECT_EQ(hl::loadedSoundCount(), kSoundFiles);
        const platform::SoundHandle music = program.game.fallingBlock.bgm;
        ASSERT_NE(hl::soundFile(music), nullptr);
        EXPECT_EQ(*hl::soundFile(music), "Data/mainBGM.ogg");
        EXPECT_TRUE(hl::isPlaying(music));
        ASSERT_FALSE(hl::recording().sounds.empty());
        EXPECT_EQ(hl::recording().sounds.back().file, hl::soundFile(music));

        runWhile(PlayScene, false, 5000);
        ASSERT_EQ(program.scene, GameOverScene) << "an idle game ends by overflow";
        EXPECT_FALSE(hl::isPlaying(music));
        runWhile(GameOverScene, false, 89);
        runWhile(GameOverScene, true, 4);
        ASSERT_EQ(program.scene, TitleScene);
        EXPECT_EQ(hl::loadedImageCount(), kPictureFiles);
        EXPECT_EQ(hl::loadedSoundCount(), kSoundFiles);
    }
}
