// The panel's legend: where it shows, that it follows the panel, and that
// the classic setting keeps it from drawing.

#include "shell/PanelLegend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldData.h"
#include "ProgramLayout.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

namespace {

// Each test puts a started game into a chosen state through ProgramLayout, calls
// PanelLegend::afterScene, and reads the resulting draws from the headless platform's recording.
// Expected texts and positions come from PanelLegend::kLines and the field's status panel, so they
// follow changes to either. The recording keeps growing until it is cleared, so a test that counts
// the draws of a single call clears it just before that call.
class Legend : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset();
        tessellux_test::startGame(tessellux_test::ProgramLayout::field(program));
        // No end picture over the panel unless a case puts one there.
        tessellux_test::ProgramLayout::gameOver(program).image.handle = -1;
        tessellux_test::ProgramLayout::cleared(program).notice.handle = -1;
        // Drops whatever setting up recorded; ClassicDrawsNothing does not clear for itself and
        // needs an empty list to start from.
        hl::clearRecording();
    }
    void TearDown() override { hl::reset(); }

    // Members are built in this order and destroyed in reverse, so the data root is there before
    // the program and outlives it.
    const tessellux_test::GameDataRoot root;
    Program program;
    PanelLegend legend;
};

TEST_F(Legend, ShowsWhereThePanelShowsAndNotOverTheClearedPictureNorOnTheTitle) {
    struct Case {
        const char* what;
        Scene scene;
        int clearFrames;
        bool shows;
    };
    // The cleared rows differ only in clearFrames: at 0 the legend still shows, at 1 it is already
    // gone, and 400 checks that it does not come back.
    const Case cases[] = {
        {"the title", Scene::Title, 0, false},
        {"play", Scene::Play, 0, true},
        {"game over", Scene::GameOver, 0, true},
        {"the cleared notice", Scene::Cleared, 0, true},
        {"the cleared picture's first frame", Scene::Cleared, 1, false},
        {"the cleared picture later", Scene::Cleared, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tessellux_test::ProgramLayout::scene(program) = c.scene;
        tessellux_test::ProgramLayout::cleared(program).clearFrames = c.clearFrames;
        hl::clearRecording();
        legend.afterScene(program);
        const auto& draws = hl::recording().draws;
        // Stops here on a wrong count, because the loop uses each draw's index to look up its
        // entry in kLines.
        ASSERT_EQ(draws.size(), c.shows ? 4u : 0u);
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const PanelLegend::Line& line = PanelLegend::kLines[i];
            EXPECT_EQ(draws[i].kind, hl::DrawCall::Kind::Text);
            EXPECT_EQ(draws[i].text, line.text);
            // From the panel's left edge, under the row it explains.
            EXPECT_EQ(draws[i].x1, program.field().status().x);
            // The height is divided before it is multiplied, so rounding counts: a panel 483 high
            // has rows of 96, and row 4 starts at 384, not 386.
            EXPECT_EQ(draws[i].y1, program.field().status().y + line.row * (program.field().status().height / 5) + line.below);
        }
    }
}

TEST_F(Legend, LeavesOutTheLinesAnEndPictureCovers) {
    const StatusPanel& panel = program.field().status();
    const int v = panel.height / 5;
    Picture& image = tessellux_test::ProgramLayout::gameOver(program).image;
    image.handle = platform::loadImage("Data/gameover.png");
    // The cases are worked out from the picture's real size, so they meet the panel's edges
    // exactly whatever that size is.
    int width = 0, height = 0;
    ASSERT_TRUE(platform::imageSize(image.handle, width, height));
    ASSERT_GE(height, PanelLegend::kLineHeight);
    struct Case {
        const char* what;
        int x, y;
        std::vector<int> lines;  // the lines drawn, by their index
    };
    // Edges that merely touch cover nothing; one shared pixel does. With a picture 100 high and
    // the first line's top at 300, y = 200 fills rows 200 to 299 and leaves the line, while y =
    // 201 reaches row 300 and drops it. Sideways, panel.x + panel.width - 1 shares a single
    // column, which is enough.
    const Case cases[] = {
        {"left of the panel", panel.x - width, panel.y, {0, 1, 2, 3}},
        {"its bottom edge on the first line's top", panel.x, panel.y + 2 * v + 2 - height, {0, 1, 2, 3}},
        {"over the first line's last pixel row", panel.x, panel.y + 2 * v + 2 - height + 1, {1, 2, 3}},
        {"its top edge on the last line", panel.x + panel.width - 1, panel.y + 4 * v + 24, {0, 1, 2}},
        {"right of the panel", panel.x + panel.width, panel.y, {0, 1, 2, 3}},
    };
    tessellux_test::ProgramLayout::scene(program) = Scene::GameOver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image.x = c.x;
        image.y = c.y;
        hl::clearRecording();
        legend.afterScene(program);
        std::vector<std::string> drawn;
        for (const hl::DrawCall& call : hl::recording().draws) drawn.push_back(call.text);
        std::vector<std::string> expected;
        for (int i : c.lines) expected.push_back(PanelLegend::kLines[i].text);
        // Comparing whole lists also catches a wrong order or an extra draw.
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(Legend, ClassicDrawsNothing) {
    legend.visible = false;
    for (Scene scene : {Scene::Play, Scene::GameOver, Scene::Cleared}) {
        tessellux_test::ProgramLayout::scene(program) = scene;
        legend.afterScene(program);
    }
    // Nothing is cleared inside the loop, so this one check covers all three scenes.
    EXPECT_TRUE(hl::recording().draws.empty());
}

}  // namespace
