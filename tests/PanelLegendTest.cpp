// The panel's legend: where it shows, that it follows the panel, and that
// the classic setting keeps it from drawing.

#include "shell/PanelLegend.h"

#include <gtest/gtest.h>

#include "FieldData.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

namespace {

class Legend : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset();
        tessellux_test::startGame(program.field);
        hl::clearRecording();
    }
    void TearDown() override { hl::reset(); }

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
        program.scene = c.scene;
        program.cleared.clearFrames = c.clearFrames;
        hl::clearRecording();
        legend.afterScene(program);
        const auto& draws = hl::recording().draws;
        ASSERT_EQ(draws.size(), c.shows ? 4u : 0u);
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const PanelLegend::Line& line = PanelLegend::kLines[i];
            EXPECT_EQ(draws[i].kind, hl::DrawCall::Kind::Text);
            EXPECT_EQ(draws[i].text, line.text);
            // From the panel's left edge, under the row it explains.
            EXPECT_EQ(draws[i].x1, program.field.status.x);
            EXPECT_EQ(draws[i].y1, program.field.status.y + line.row * (program.field.status.height / 5) + line.below);
        }
    }
}

TEST_F(Legend, ClassicDrawsNothing) {
    legend.visible = false;
    for (Scene scene : {Scene::Play, Scene::GameOver, Scene::Cleared}) {
        program.scene = scene;
        legend.afterScene(program);
    }
    EXPECT_TRUE(hl::recording().draws.empty());
}

}  // namespace
