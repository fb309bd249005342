// The whole program on the headless backend, game after game: every game
// start loads its pictures and sounds again, and each file still takes one
// entry, so the tables do not grow however many games are played.

#include <gtest/gtest.h>

#include "ProgramDriver.h"
#include "platform/ScanCodes.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

namespace {

// The game's files in tests/data/game/Data: 19 pictures and 4 sounds.
constexpr int kPictureFiles = 19;
constexpr int kSoundFiles = 4;

}  // namespace

TEST(ResourceReuse, EveryGameReusesTheFilesLoadedAtStartUp) {
    tessellux_test::ProgramDriver run(true, 5);
    ASSERT_TRUE(run.started());
    const Program& program = run.program;
    EXPECT_EQ(hl::loadedImageCount(), kPictureFiles);
    EXPECT_EQ(hl::loadedSoundCount(), kSoundFiles);

    // Runs frames while the scene stays `scene`, tapping Z every other frame
    // when asked (a fresh press needs a frame without Z before it).
    const auto runWhile = [&](Scene scene, bool tapZ, int limit) {
        for (int frame = 0; frame < limit && program.scene() == scene; ++frame) {
            if (tapZ && frame % 2 == 1) {
                run.frame({platform::key::kZ});
            } else {
                run.frame();
            }
        }
    };

    for (int game = 1; game <= 3 && !testing::Test::HasFailure(); ++game) {
        SCOPED_TRACE(testing::Message() << "game " << game);
        runWhile(Scene::Title, true, 4);
        ASSERT_NE(program.scene(), Scene::Title);
        // The starting frame loaded everything again and started the music.
        EXPECT_EQ(hl::loadedImageCount(), kPictureFiles);
        EXPECT_EQ(hl::loadedSoundCount(), kSoundFiles);
        const platform::SoundHandle music = program.field().sounds().music;
        ASSERT_NE(hl::soundFile(music), nullptr);
        EXPECT_EQ(*hl::soundFile(music), "Data/mainBGM.ogg");
        EXPECT_TRUE(hl::isPlaying(music));
        ASSERT_FALSE(hl::recording().sounds.empty());
        EXPECT_EQ(hl::recording().sounds.back().file, hl::soundFile(music));

        runWhile(Scene::Play, false, 5000);
        ASSERT_EQ(program.scene(), Scene::GameOver) << "an idle game ends by overflow";
        EXPECT_FALSE(hl::isPlaying(music));
        runWhile(Scene::GameOver, false, 89);
        runWhile(Scene::GameOver, true, 4);
        ASSERT_EQ(program.scene(), Scene::Title);
        EXPECT_EQ(hl::loadedImageCount(), kPictureFiles);
        EXPECT_EQ(hl::loadedSoundCount(), kSoundFiles);
    }
}
