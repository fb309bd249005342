// The program's frame loop on the headless backend: one frame per line of a
// key script, the title every frame, and what the entry makes of a mistake in
// the program.

#include "program/Entry.h"
#include "program/Program.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <vector>

#include "ProgramDriver.h"
#include "ProgramLayout.h"
#include "core/ProgrammingError.h"
#include "platform/AssetPath.h"
#include "platform/ScanCodes.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

namespace {

// Feeds a fixed list of frames, then reports the window closed.
class FrameList : public platform::KeySource {
public:
    explicit FrameList(std::vector<std::vector<int>> frames) : frames_(std::move(frames)) {}
    bool nextFrame(platform::KeyboardState& keys) override {
        // The call after the last scripted frame returns false and leaves the keys untouched; with
        // the three frames of the first test, that is the fourth call.
        if (next_ >= frames_.size()) return false;
        // The key state belongs to the caller, so it is cleared first; otherwise a code from an
        // earlier frame could still count as held in this one.
        keys.fill(0);
        for (int code : frames_[next_]) keys[static_cast<std::size_t>(code)] = 1;
        ++next_;
        return true;
    }

private:
    std::vector<std::vector<int>> frames_;
    std::size_t next_ = 0;
};

// Counts the frames for which runFrame returned true, so the call that ends the loop is not
// counted. A failed start-up gives 0, the same as a window closed before the first frame.
int runToEnd(Program& program) {
    int frames = 0;
    if (program.startUp()) {
        while (program.runFrame()) ++frames;
    }
    return frames;
}

}  // namespace

TEST(Program, RunsOneFramePerScriptLineAndStopsWhenTheWindowCloses) {
    FrameList frames({{}, {}, {}});
    // The backend is given a pointer to the list, so the list is declared before the program and
    // outlives it.
    hl::reset({.seed = 1, .keys = &frames, .record = true});
    Program program;
    // Three empty frames give exactly three counted ones, so start-up must not use up a line of
    // the script.
    EXPECT_EQ(runToEnd(program), 3);
    EXPECT_EQ(program.scene(), Scene::Title);
}

TEST(Program, TitleDrawsItsPictureOrTheFallbackTextEveryFrame) {
    struct Case {
        const char* root;
        bool hasPicture;
    };
    const Case cases[] = {
        {TESSELLUX_TEST_DATA "/title-only", true},
        {TESSELLUX_TEST_DATA "/no-such-folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // The root has to be set before start-up, because the title's picture handle is already
        // checked right after it.
        platform::setAssetRoot(c.root);
        FrameList frames({{}, {}});
        hl::reset({.seed = 1, .keys = &frames, .record = true});
        Program program;
        ASSERT_TRUE(program.startUp());
        // A handle of -1 means that no picture was loaded, so one comparison covers both cases.
        EXPECT_EQ(tessellux_test::ProgramLayout::title(program).image.handle != -1, c.hasPicture);
        for (int frame = 0; frame < 2; ++frame) {
            // Without this the second frame would find the first frame's draw still in the list,
            // and the size check below would fail.
            hl::clearRecording();
            ASSERT_TRUE(program.runFrame());
            const auto& draws = hl::recording().draws;
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].x1, 0);
            EXPECT_EQ(draws[0].y1, 0);
            if (c.hasPicture) {
                EXPECT_EQ(draws[0].kind, hl::DrawCall::Kind::Image);
                ASSERT_NE(draws[0].file, nullptr);
                EXPECT_EQ(*draws[0].file, "Data/title.png");
            } else {
                EXPECT_EQ(draws[0].kind, hl::DrawCall::Kind::Text);
                EXPECT_EQ(draws[0].text, "|Graph::draw|画像指定なし|代替テキスト表示中");
                EXPECT_EQ(draws[0].colour, platform::makeColor(255, 255, 255));
            }
        }
    }
    // The root is set for the whole process, so it is set back for the tests that run after this
    // one.
    platform::setAssetRoot("");
}

TEST(Program, TitleCountsAZHeldSinceStartUpFromTheGuardValue) {
    FrameList frames({{platform::key::kZ}, {platform::key::kZ}, {}, {platform::key::kZ}});
    hl::reset({.seed = 1, .keys = &frames, .record = false});
    Program program;
    ASSERT_TRUE(program.startUp());
    // A Z already down in the first frame counts from 100, then 101. Letting go gives 0, and the
    // next press starts at 1, so a key held since start-up never reads 1, the count of a fresh
    // press.
    const std::vector<int> expected = {100, 101, 0, 1};
    for (int want : expected) {
        ASSERT_TRUE(program.runFrame());
        EXPECT_EQ(tessellux_test::ProgramLayout::title(program).keys[platform::GameKey::TurnLeft], want);
    }
}

TEST(ProgramDeathTest, AProgrammingErrorInAFrameEndsTheProgramWithItsTextAndMinusOne) {
    tessellux_test::ProgramDriver run;
    ASSERT_TRUE(run.started());
    // A cell picture lost: the game that Z starts from the title cannot begin.
    tessellux_test::ProgramLayout::play(run.program).fieldImages.pop_back();
    // One frame without keys comes first, so that the Z below counts as a fresh press at 1 and not
    // as a key held since start-up at 100.
    run.frame();
    // The statement runs in a child process, so this process's program stays on the title and the
    // same Z frame can be run again below. The status 255 is -1 cut to eight bits, and the pattern
    // is anchored at both ends to match the whole error output.
    EXPECT_EXIT(runEntry([&run] {
                    run.frame({platform::key::kZ});
                    return 0;
                }),
                ::testing::ExitedWithCode(255),
                "^FallingBlock::initialize より、プログラマーの方へ。\n"
                "与えられた画像ハンドルが足りません。\n\n"
                "\\(ヽﾟд\\)画像ｸﾚｸﾚ\n$");
    // The same frame outside the entry's catch: the error is the program's own.
    EXPECT_THROW(run.frame({platform::key::kZ}), ProgrammingError);
}
