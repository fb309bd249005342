// The play screen as the shipped Data/ lays it out: the field, the panel's
// icons, bars, labels, numbers of three characters, the "/" signs and the
// panel's legend all lie inside the window with the field's
// 20-pixel margin, and no two texts, nor a text and an icon, overlap. Texts
// are measured in the game's own face and size (SDL_ttf), pictures at their
// real size (the headless backend decodes them).

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldData.h"
#include "ProgramLayout.h"
#include "TextFont.h"
#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/headless/Headless.h"
#include "program/Program.h"
#include "rules/Counters.h"
#include "scenes/KitRandom.h"
#include "shell/PanelLegend.h"

namespace hl = platform::headless;

namespace {

// The field starts 20 pixels from the window's left edge; nothing of the
// play screen comes nearer than that to any edge.
constexpr int kMargin = 20;
constexpr int kWindowWidth = platform::kScreenWidth;
constexpr int kWindowHeight = platform::kScreenHeight;

struct Box {
    std::string what;
    int left, top, right, bottom;  // right and bottom exclusive
    bool text;
    bool icon;
};

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class PlayScreenLayout : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset();
        platform::setAssetRoot(TESSELLUX_SOURCE_DIR);
        ASSERT_NE(font_, nullptr);
    }
    void TearDown() override {
        platform::setAssetRoot("");
        hl::reset();
    }

    /// Every element one play frame draws with `counters` on the panel, and
    /// the legend, as boxes on the screen (the full-window background aside).
    std::vector<Box> frame(const rules::Counters& counters) {
        KitRandom random;
        PlayField& field = tessellux_test::ProgramLayout::field(program_);
        field.start(tessellux_test::kField, tessellux_test::kFieldOrigin, tessellux_test::loadCellImages(), random);
        tessellux_test::ProgramLayout::scene(program_) = Scene::Play;
        tessellux_test::FieldLayout::status(field).update(counters);
        hl::clearRecording();
        field.draw();
        legend_.afterScene(program_);
        std::vector<Box> boxes;
        for (const hl::DrawCall& call : hl::recording().draws) {
            switch (call.kind) {
            case hl::DrawCall::Kind::Image: {
                int w = 0, h = 0;
                EXPECT_TRUE(call.file != nullptr && platform::imageSize(platform::loadImage(call.file->c_str()), w, h));
                const bool icon = call.file != nullptr && call.file->find("Data/graph") != std::string::npos;
                boxes.push_back({call.file != nullptr ? *call.file : "?", call.x1, call.y1, call.x1 + w, call.y1 + h,
                                 false, icon});
                break;
            }
            case hl::DrawCall::Kind::Stretched:
                if (call.file != nullptr && call.x2 > call.x1) {  // an empty share of a bar draws nothing
                    boxes.push_back({*call.file, call.x1, call.y1, call.x2, call.y2, false, false});
                }
                break;
            case hl::DrawCall::Kind::Text: {
                int w = 0, h = 0;
                EXPECT_EQ(TTF_SizeUTF8(font_, call.text.c_str(), &w, &h), 0);
                boxes.push_back({'"' + call.text + '"', call.x1, call.y1, call.x1 + w, call.y1 + h, true, false});
                break;
            }
            case hl::DrawCall::Kind::Blend:
                break;
            }
        }
        return boxes;
    }

    tessellux_test::TextFont text_;
    TTF_Font* font_ = text_.font;
    Program program_;
    PanelLegend legend_;
};

TEST_F(PlayScreenLayout, EveryElementLiesInsideTheWindowWithTheFieldsMarginAndNoTextOverlaps) {
    struct Case {
        const char* what;
        rules::Counters counters;
    };
    const Case cases[] = {
        {"a game's start", {50, 0, 0, 0, 50, 400}},
        {"three characters where play has them", {49, 399, 128, 16, 50, 400}},
        {"the widest three digits in every number", {888, 888, 888, 888, 888, 888}},
        {"a game a step from its goal", {1, 399, 0, 0, 50, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Box> boxes = frame(c.counters);
        ASSERT_GE(boxes.size(), 16u * 12u + 18u + 4u);
        for (const Box& box : boxes) {
            if (box.what == "Data/gameBackGraph.jpg") continue;
            SCOPED_TRACE(box.what + " at " + std::to_string(box.left) + "," + std::to_string(box.top) + " to " +
                         std::to_string(box.right) + "," + std::to_string(box.bottom));
            EXPECT_GE(box.left, kMargin);
            EXPECT_GE(box.top, kMargin);
            EXPECT_LE(box.right, kWindowWidth - kMargin);
            EXPECT_LE(box.bottom, kWindowHeight - kMargin);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                if (!(a.text || b.text) || !(a.text || a.icon) || !(b.text || b.icon)) continue;
                EXPECT_FALSE(overlap(a, b)) << a.what << " and " << b.what;
            }
        }
    }
}

TEST_F(PlayScreenLayout, TheFieldAndThePanelFollowTheCellPicture) {
    frame({50, 0, 0, 0, 50, 400});
    const PlayField& field = program_.field();
    int cellWidth = 0, cellHeight = 0;
    ASSERT_TRUE(platform::imageSize(platform::loadImage("Data/blockfield.png"), cellWidth, cellHeight));
    EXPECT_EQ(field.fieldRight(), 20 + 16 * cellWidth);
    EXPECT_EQ(field.status().x, field.fieldRight() + 20);
    EXPECT_EQ(field.status().x + field.status().width, field.fieldRight() + 220);
    EXPECT_LE(field.status().x + field.status().width, kWindowWidth - kMargin);
    EXPECT_EQ(field.status().height, 12 * cellHeight);
}

TEST_F(PlayScreenLayout, TheGamesTextHasALowerCaseXAtLeastEightPixelsHigh) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    ASSERT_EQ(TTF_GlyphMetrics32(font_, 'x', &minX, &maxX, &minY, &maxY, &advance), 0);
    EXPECT_GE(maxY - minY, 8) << TTF_FontFaceFamilyName(font_);
}

}  // namespace
