// The scenes of a whole run: the silent title, a game started by Z, the end
// screens and the way back, driven frame by frame on the headless backend;
// and the end screens' phrases, an addition that follows the scenes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FieldData.h"
#include "ProgramDriver.h"
#include "ProgramLayout.h"
#include "platform/ScanCodes.h"
#include "rules/Counters.h"
#include "shell/EndPhrases.h"

namespace hl = platform::headless;
using tessellux_test::ProgramDriver;

namespace {

constexpr int kZ = platform::key::kZ;

// The sound calls of the last frame as short strings: "play Data/x.ogg 3".
std::vector<std::string> soundCalls() {
    // Keeps the calls in the order they were made, which the tests compare. A call without a file
    // appears as "null".
    std::vector<std::string> calls;
    for (const hl::SoundCall& call : hl::recording().sounds) {
        const std::string file = call.file != nullptr ? *call.file : "null";
        switch (call.kind) {
        case hl::SoundCall::Kind::Play:
            calls.push_back("play " + file + " " + std::to_string(call.mode));
            break;
        case hl::SoundCall::Kind::Stop:
            calls.push_back("stop " + file);
            break;
        case hl::SoundCall::Kind::DeleteAll:
            calls.push_back("deleteAll");
            break;
        }
    }
    return calls;
}

// Tells only that the picture was drawn at some point in the recording, not in what order or
// whether something covers it. The name must match in full, folder included.
bool drewImage(const char* file) {
    for (const hl::DrawCall& call : hl::recording().draws) {
        if (call.kind == hl::DrawCall::Kind::Image && call.file != nullptr && *call.file == file) return true;
    }
    return false;
}

// From the title: a game that nobody plays, until it is lost by overflow.
void playUntilLost(ProgramDriver& run) {
    // A frame without keys comes first, so that the Z after it counts as a fresh press.
    run.frame();
    run.frame({kZ});
    // A failed ASSERT leaves only this helper; the test that called it carries on.
    ASSERT_EQ(run.program.scene(), Scene::Play);
    run.idleWhile(Scene::Play, 10000);
    ASSERT_EQ(run.program.scene(), Scene::GameOver);
}

}  // namespace

TEST(SceneFlow, StartUpReleasesTheMusicSoTheTitleIsSilent) {
    // The recording of start-up is still there before the first frame.
    ProgramDriver run;
    ASSERT_TRUE(run.started());
    // Start-up does play the music, and the deleteAll after it is what silences it. The whole list
    // is compared, so the order matters.
    EXPECT_EQ(soundCalls(), (std::vector<std::string>{"play Data/mainBGM.ogg 3", "deleteAll"}));
    EXPECT_FALSE(hl::isPlaying(run.program.field().sounds().music));

    for (int i = 0; i < 30; ++i) {
        run.frame();
        EXPECT_TRUE(soundCalls().empty());
        EXPECT_EQ(run.program.scene(), Scene::Title);
    }
}

TEST(SceneFlow, ZOnTheTitleStartsTheGameAndItsMusicInTheSameFrame) {
    ProgramDriver run;
    run.frame();
    run.frame({kZ});
    EXPECT_EQ(run.program.scene(), Scene::Play);
    EXPECT_TRUE(drewImage("Data/title.png")) << "the title is drawn first in that frame";
    EXPECT_TRUE(drewImage("Data/gameBackGraph.jpg")) << "and the field over it";
    // A count of 1 shows that the frame which left the title also ran the game, rather than
    // leaving its first update to the next frame.
    EXPECT_EQ(run.program.game().piece().frameCount, 1) << "the game's first update ran";
    EXPECT_EQ(soundCalls(), (std::vector<std::string>{"play Data/mainBGM.ogg 3"}));
    EXPECT_TRUE(hl::isPlaying(run.program.field().sounds().music));
}

TEST(SceneFlow, ALostGameStopsTheMusicAndShowsGameOverInTheSameFrame) {
    ProgramDriver run;
    playUntilLost(run);
    const PlayField& field = run.program.field();
    EXPECT_TRUE(field.game().gameOver());
    // Looks at the last call only, as the losing frame may have made other sounds before it.
    EXPECT_EQ(soundCalls().back(), "stop Data/mainBGM.ogg");
    EXPECT_FALSE(hl::isPlaying(field.sounds().music));
    EXPECT_EQ(run.program.gameOverFrames(), 1) << "the frame the game ended is the scene's first";
    EXPECT_TRUE(drewImage("Data/gameover.png"));
}

TEST(SceneFlow, GameOverTakesAFreshZFromItsNinetiethFrameOnly) {
    ProgramDriver run;
    playUntilLost(run);
    // A reference to the live scene, so its frame count can be read again after each frame without
    // another lookup.
    const GameOverScene& screen = tessellux_test::ProgramLayout::gameOver(run.program);
    // Presses before frame 90 are ignored, and so is one held into it.
    while (screen.frames < 88) {
        // The count starts at 1 and is read before the frame runs, so the presses fall in frames
        // 5, 9 and so on up to 85. The frames between them release the key, which makes each press
        // a fresh one that is refused for being early.
        if (screen.frames % 4 == 0) {
            run.frame({kZ});
        } else {
            run.frame();
        }
        ASSERT_EQ(run.program.scene(), Scene::GameOver);
    }
    // The loop ended at 88 with Z up, so this press is fresh and lands in frame 89, one too soon.
    run.frame({kZ});
    EXPECT_EQ(screen.frames, 89);
    ASSERT_EQ(run.program.scene(), Scene::GameOver) << "a fresh Z in frame 89";
    run.frame({kZ});
    EXPECT_EQ(screen.frames, 90);
    ASSERT_EQ(run.program.scene(), Scene::GameOver) << "Z pressed in frame 89 and held into 90";
    // Frame 91 with Z still down: passing the ninetieth frame does not turn a held key into a
    // press.
    run.frame({kZ});
    EXPECT_EQ(run.program.scene(), Scene::GameOver);
    // Letting go for one frame is what makes the next Z count.
    run.frame();
    run.frame({kZ});
    EXPECT_EQ(run.program.scene(), Scene::Title);
    EXPECT_TRUE(drewImage("Data/gameover.png")) << "the title shows from the next frame";
    run.frame();
    EXPECT_TRUE(drewImage("Data/title.png"));
}

TEST(SceneFlow, GameOverAcceptsZExactlyAtItsNinetiethFrame) {
    ProgramDriver run;
    playUntilLost(run);
    while (run.program.gameOverFrames() < 89) run.frame();
    // Z was up through frame 89, so this is a fresh press in exactly the first frame that accepts
    // one.
    run.frame({kZ});
    // The count still reads 90 after the return to the title; going back does not clear it.
    EXPECT_EQ(run.program.gameOverFrames(), 90);
    EXPECT_EQ(run.program.scene(), Scene::Title);
}

TEST(SceneFlow, ClearedWinsOverGameOverAndWaitsForItsPicture) {
    ProgramDriver run;
    run.frame();
    run.frame({kZ});
    // Reach the goal and overflow in the same frame.
    const PlayField& field = run.program.field();
    // The program shows its game read-only, so the test reaches the changeable one through the
    // layout helper.
    rules::Game& laid = tessellux_test::ProgramLayout::game(run.program);
    // Both endings are set up before a single frame runs, so that one update meets them together;
    // with a frame between, the first would decide the scene alone.
    tessellux_test::GameLayout::counters(laid).distance = 400;
    tessellux_test::GameLayout::pile(laid).overflow = true;
    run.frame();
    EXPECT_TRUE(field.game().gameOver());
    EXPECT_TRUE(field.game().cleared());
    ASSERT_EQ(run.program.scene(), Scene::Cleared);
    EXPECT_EQ(run.program.frameEvents().ending, rules::Ending::Cleared);
    // The music is stopped twice in this frame, and nothing else sounds.
    EXPECT_EQ(soundCalls(), (std::vector<std::string>{"stop Data/mainBGM.ogg", "stop Data/mainBGM.ogg"}));

    const ClearedScene& screen = tessellux_test::ProgramLayout::cleared(run.program);
    EXPECT_EQ(screen.noticeFrames, 1);
    EXPECT_TRUE(drewImage("Data/clearNotification.png"));
    // Frames 2 to 359: every other frame a fresh Z, all ignored.
    for (int frame = 2; frame < 360; ++frame) {
        // Even frames press and odd frames release, so every Z here is fresh. Frame 359 is odd,
        // which leaves the key up for the press in frame 360.
        if (frame % 2 == 0) {
            run.frame({kZ});
        } else {
            run.frame();
        }
        ASSERT_EQ(run.program.scene(), Scene::Cleared) << "frame " << frame;
        // Frame 180 is the last to show the notice, and frame 181 the first to show the clear
        // picture.
        if (frame == 180) {
            EXPECT_TRUE(drewImage("Data/clearNotification.png"));
        }
        if (frame == 181) {
            EXPECT_TRUE(drewImage("Data/clear.jpg"));
        }
    }
    // The two counts run one after the other: 180 notice frames and 179 clear frames make the 359
    // frames so far. The next frame brings the second count to 180 and accepts Z.
    EXPECT_EQ(screen.noticeFrames, 180);
    EXPECT_EQ(screen.clearFrames, 179);
    run.frame({kZ});
    EXPECT_EQ(screen.clearFrames, 180);
    EXPECT_EQ(run.program.scene(), Scene::Title) << "a fresh Z in frame 360";
}

TEST(SceneFlow, AZHeldBackToTheTitleNeedsANewPressAndTheNextGameStartsFresh) {
    ProgramDriver run;
    playUntilLost(run);
    while (run.program.gameOverFrames() < 95) run.frame();
    // Well past the ninetieth frame and with Z up until now, so this press is accepted at once.
    run.frame({kZ});
    ASSERT_EQ(run.program.scene(), Scene::Title);
    // Z stays down from the end screen on, with no frame in which it is released.
    for (int i = 0; i < 5; ++i) run.frame({kZ});
    EXPECT_EQ(run.program.scene(), Scene::Title) << "the held Z is not a fresh press";
    // The title does see the key, which it counts as TurnLeft, so the start is refused because Z
    // is held and not because it goes unnoticed.
    EXPECT_GE(tessellux_test::ProgramLayout::title(run.program).keys[platform::GameKey::TurnLeft], 2);

    run.frame();
    run.frame({kZ});
    ASSERT_EQ(run.program.scene(), Scene::Play);
    const PlayField& field = run.program.field();
    // The previous game ran until it overflowed, so values left over from it would show here, in
    // the pile or in the timeline.
    EXPECT_EQ(field.game().counters(), (rules::Counters{50, 0, 0, 0, 50, 400}));
    EXPECT_EQ(field.game().pile().size(), 0u);
    EXPECT_FALSE(field.game().gameOver());
    EXPECT_EQ(field.game().timeline().column, 1);
    EXPECT_EQ(run.program.gameOverFrames(), 0);
    EXPECT_EQ(soundCalls(), (std::vector<std::string>{"play Data/mainBGM.ogg 3"}));
    EXPECT_TRUE(hl::isPlaying(field.sounds().music));
}

TEST(SceneFlow, EachEndScreensPhrasePlaysOnceAsItComesAndNeverUnderClassic) {
    // Two games, one lost and one cleared, each end screen shown for two
    // frames, and a third game lost.
    const Scene walk[] = {Scene::Title,    Scene::Play,  Scene::Play, Scene::GameOver,
                          Scene::GameOver, Scene::Title, Scene::Play, Scene::Cleared,
                          Scene::Cleared,  Scene::Title, Scene::Play, Scene::GameOver};
    using Plays = std::vector<std::pair<int, std::string>>;
    // Each number is an index into the walk. Steps 4 and 8 stay on the same end screen and add
    // nothing, while step 11 shows that a second lost game gets its phrase again.
    const Plays all = {{3, "play Data/jingleGameOver.wav 1"}, {7, "play Data/jingleCleared.wav 1"},
                       {11, "play Data/jingleGameOver.wav 1"}};
    struct Case {
        const char* what;
        const char* root;
        bool visible;
        Plays expected;
    };
    const Case cases[] = {
        {"with the game's additions", tessellux_test::kGameData, true, all},
        {"under the classic setting", tessellux_test::kGameData, false, {}},
        {"without the phrases' files", TESSELLUX_TEST_DATA "/title-only", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the program and the phrases exist, so that whatever they load is looked for
        // under this case's root.
        platform::setAssetRoot(c.root);
        hl::reset({.record = true});
        Program program;
        EndPhrases phrases;
        phrases.visible = c.visible;
        Plays played;
        for (int step = 0; step < static_cast<int>(std::size(walk)); ++step) {
            tessellux_test::ProgramLayout::scene(program) = walk[step];
            phrases.afterScene(program);
            // The list is a fresh copy made by soundCalls, so moving its strings out leaves the
            // recording untouched.
            for (std::string& call : soundCalls()) played.emplace_back(step, std::move(call));
            // No frame runs to start a new recording; without this, the phrase of step 3 would be
            // counted again at every later step.
            hl::clearRecording();
        }
        EXPECT_EQ(played, c.expected);
    }
    // The asset root outlives the test, so it is put back for those that follow.
    platform::setAssetRoot("");
}

TEST(SceneFlow, TheGameOverPhraseFollowsTheMusicsStopInTheSameFrame) {
    ProgramDriver run;
    EndPhrases phrases;
    // Here the program calls the phrases itself as part of its frame, which is what puts their
    // sound in order with the music's stop.
    run.program.setAddition(2, &phrases);
    playUntilLost(run);
    const std::vector<std::string> calls = soundCalls();
    // Guards the step back by two below, which would leave the vector if it held fewer calls.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"stop Data/mainBGM.ogg", "play Data/jingleGameOver.wav 1"}));
    // Without a Z the game-over screen stays up for all of these frames, so a phrase that repeated
    // while its scene lasts would be heard.
    for (int frame = 0; frame < 30; ++frame) {
        run.frame();
        EXPECT_TRUE(soundCalls().empty()) << "once only";
    }
}
