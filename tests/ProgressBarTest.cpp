// ProgressBar: the filled share's pixel maths, the two members it draws, and
// how loading, re-setting, moving and resizing show at the next draw.

#include "draw/ProgressBar.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/AssetPath.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;
using Kind = hl::DrawCall::Kind;

namespace {

// Gives a test a new bar, a reset backend and the test data as asset root. The root is set back in
// TearDown, which also runs when an assertion has ended the test body early.
class ProgressBarDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset();
        platform::setAssetRoot(TESSELLUX_TEST_DATA);
    }
    void TearDown() override { platform::setAssetRoot(""); }

    // Draws the bar; returns the background's and the foreground's calls.
    std::pair<hl::DrawCall, hl::DrawCall> drawOnce() {
        // The recording is emptied first, so the two calls expected below come from this draw
        // alone.
        hl::clearRecording();
        bar.draw();
        const auto& draws = hl::recording().draws;
        EXPECT_EQ(draws.size(), 2u);
        // An ASSERT cannot be used in a function that returns a value, so the size is checked
        // again here. A wrong count then returns two default calls instead of reading past the end
        // of the list.
        if (draws.size() != 2) return {};
        return {draws[0], draws[1]};
    }

    ProgressBar bar;
};

// The four corners are compared as one list, so a failure prints them together. The ASSERT leaves
// only this helper, and the calling test goes on.
void expectStretched(const hl::DrawCall& call, int x1, int y1, int x2, int y2, const char* file) {
    EXPECT_EQ(call.kind, Kind::Stretched);
    EXPECT_EQ((std::vector<int>{call.x1, call.y1, call.x2, call.y2}), (std::vector<int>{x1, y1, x2, y2}));
    ASSERT_NE(call.file, nullptr);
    EXPECT_EQ(*call.file, file);
}

}  // namespace

TEST_F(ProgressBarDrawing, TheFilledEdgeIsTheShareOfTheWidthTruncatedTowardZero) {
    struct Case {
        int value, maximum;
        int filledRight;  // with x = 0 and width = 200
    };
    // A maximum of 0 fills the whole width, and nothing is clamped: 450 of 400 gives 225, past the
    // right edge, and -25 of 50 gives -100. Truncation goes toward zero, so -1 of 3 gives -66 and
    // not -67. 29 of 50 would be 116 exactly, but 0.58 has no exact binary form and the product
    // falls just short, giving 115; integer maths would break this case.
    const Case cases[] = {
        {7, 0, 200},    {-3, 0, 200},     {0, 50, 0},     {25, 50, 100}, {100, 400, 50},
        {50, 50, 200},  {1, 3, 66},       {2, 3, 133},    {450, 400, 225}, {-25, 50, -100},
        {-1, 3, -66},   {29, 50, 115},    {1, -3, -66},   {5, -50, -20},
    };
    // The pictures are set once, and the loop then changes only the value, so a new value has to
    // show without setting them again.
    bar.setGraphs(platform::loadImage("kit/picture.bmp"), platform::loadImage("kit/picture.png"),
                  200, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum);
        bar.setValue(c.value, c.maximum);
        const auto [background, foreground] = drawOnce();
        expectStretched(background, 0, 0, 200, 7, "kit/picture.bmp");
        expectStretched(foreground, 0, 0, c.filledRight, 7, "kit/picture.png");
    }
}

TEST_F(ProgressBarDrawing, ANewBarGivenOnlyItsPicturesShowsHalf) {
    // No value is set here, so the 100 of 200 expected below is the share a new bar starts with.
    bar.loadGraphs("kit/picture.bmp", "kit/picture.png", 200, 7);
    // The list holds pointers to the bar's own two members in drawing order, background first, so
    // that the filled part lies on top.
    EXPECT_EQ(bar.members, (std::vector<Drawable*>{&bar.background, &bar.foreground}));
    ASSERT_NE(hl::imageFile(bar.background.handle), nullptr);
    EXPECT_EQ(*hl::imageFile(bar.background.handle), "kit/picture.bmp");
    EXPECT_EQ(bar.foreground.handle, bar.background.handle + 1) << "background is loaded first";
    const auto [background, foreground] = drawOnce();
    expectStretched(background, 0, 0, 200, 7, "kit/picture.bmp");
    expectStretched(foreground, 0, 0, 100, 7, "kit/picture.png");
}

TEST_F(ProgressBarDrawing, SettingPicturesAgainReplacesThemAndKeepsTwoMembers) {
    bar.setGraphs(platform::loadImage("kit/picture.bmp"), platform::loadImage("kit/picture.png"),
                  200, 7);
    bar.setGraphs(platform::loadImage("kit/picture.jpg"), platform::loadImage("kit/picture.bmp"),
                  120, 9);
    // Setting pictures twice must not append a second pair. The value was never set, so half of
    // the new width 120 gives 60.
    EXPECT_EQ(bar.members, (std::vector<Drawable*>{&bar.background, &bar.foreground}));
    const auto [background, foreground] = drawOnce();
    expectStretched(background, 0, 0, 120, 9, "kit/picture.jpg");
    expectStretched(foreground, 0, 0, 60, 9, "kit/picture.bmp");
}

TEST_F(ProgressBarDrawing, MovingOrResizingShowsAtEveryFollowingDraw) {
    bar.loadGraphs("kit/picture.bmp", "kit/picture.png", 200, 7);
    bar.setValue(25, 50);
    // This draw comes before the move, and its result is dropped; the checks below show that
    // nothing from it sticks.
    drawOnce();
    bar.x = 420;
    bar.y = 96;
    // Two draws show that the bar's position is not added again each time: the left edge stays at
    // 420. Half of 200 puts the filled edge at 420 + 100 = 520, and the bottom is 96 + 7 = 103.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const auto [background, foreground] = drawOnce();
        expectStretched(background, 420, 96, 620, 103, "kit/picture.bmp");
        expectStretched(foreground, 420, 96, 520, 103, "kit/picture.png");
    }
    // Resizing keeps position and value: the filled edge becomes 420 + 50 = 470 and the bottom 96
    // + 5 = 101.
    bar.resize(100, 5);
    const auto [background, foreground] = drawOnce();
    expectStretched(background, 420, 96, 520, 101, "kit/picture.bmp");
    expectStretched(foreground, 420, 96, 470, 101, "kit/picture.png");
}

TEST_F(ProgressBarDrawing, MissingPicturesShowTheFallbackTextAtTheBarsCorner) {
    bar.loadGraphs("kit/missing.bmp", "kit/picture.png", 200, 7);
    EXPECT_EQ(bar.background.handle, -1);
    bar.x = 30;
    bar.y = 40;
    const auto [background, foreground] = drawOnce();
    EXPECT_EQ(background.kind, Kind::Text);
    EXPECT_EQ(background.text, "|Graph::draw|画像指定なし|代替テキスト表示中");
    EXPECT_EQ(std::make_pair(background.x1, background.y1), std::make_pair(30, 40));
    // The missing background does not stop the foreground, which still shows half: 30 + 100 = 130.
    expectStretched(foreground, 30, 40, 130, 47, "kit/picture.png");
}
