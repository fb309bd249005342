// Picture: natural size, a stretch that lasts one draw, and the white
// fallback text in place of a missing picture.

#include "draw/Picture.h"

#include <gtest/gtest.h>

#include "platform/AssetPath.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;
using Kind = hl::DrawCall::Kind;

namespace {

// Picture::draw makes one of three calls: the image at its natural size, the image stretched to a
// second corner, or this text when there is no handle. The tests set the public fields, draw once
// through the fixture and inspect the recorded call. The stretch flag carries state from draw to
// draw: drawing an image uses it up, while the fallback leaves it set.
constexpr const char* kFallback = "|Graph::draw|画像指定なし|代替テキスト表示中";

class PictureDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset();
        // Must come before loadImage, whose path is relative to this root.
        platform::setAssetRoot(TESSELLUX_TEST_DATA);
        image = platform::loadImage("kit/picture.png");
        // With -1 here, the cases meant to draw an image would test the fallback instead.
        ASSERT_NE(image, -1);
        // Four different numbers, so that swapped coordinates show up in a test.
        picture.x = 40;
        picture.y = 50;
        picture.x2 = 140;
        picture.y2 = 75;
    }
    void TearDown() override { platform::setAssetRoot(""); }

    // Draws the picture once and returns the one call it made.
    hl::DrawCall drawOnce() {
        hl::clearRecording();
        picture.draw();
        const auto& draws = hl::recording().draws;
        EXPECT_EQ(draws.size(), 1u);
        // Returns a copy, which stays valid when the next drawOnce clears the recording; the empty
        // case avoids calling front() on an empty list.
        return draws.empty() ? hl::DrawCall{} : draws.front();
    }

    platform::GraphicHandle image = -1;
    Picture picture;
};

}  // namespace

TEST(Picture, StartsWithoutPictureAtTheOrigin) {
    const Picture picture;
    EXPECT_EQ(picture.handle, -1);
    EXPECT_EQ(picture.x, 0);
    EXPECT_EQ(picture.y, 0);
    EXPECT_EQ(picture.x2, 0);
    EXPECT_EQ(picture.y2, 0);
    EXPECT_FALSE(picture.stretch);
}

TEST_F(PictureDrawing, DrawsByHandleAndStretchFlag) {
    struct Case {
        bool hasPicture;
        bool stretch;
        Kind kind;
        bool stretchAfter;
    };
    const Case cases[] = {
        {true, false, Kind::Image, false},
        {true, true, Kind::Stretched, false},
        {false, false, Kind::Text, false},
        {false, true, Kind::Text, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "image " << c.hasPicture << ", stretch " << c.stretch);
        picture.handle = c.hasPicture ? image : -1;
        // Set again for every row, since the draw of the row before may have cleared it.
        picture.stretch = c.stretch;
        const hl::DrawCall call = drawOnce();
        EXPECT_EQ(call.kind, c.kind);
        EXPECT_EQ(call.x1, 40);
        EXPECT_EQ(call.y1, 50);
        EXPECT_EQ(picture.stretch, c.stretchAfter);
        if (c.kind == Kind::Stretched) {
            EXPECT_EQ(call.x2, 140);
            EXPECT_EQ(call.y2, 75);
        }
        if (c.kind == Kind::Text) {
            EXPECT_EQ(call.text, kFallback);
            EXPECT_EQ(call.colour, platform::makeColor(255, 255, 255));
        } else {
            EXPECT_EQ(call.file, hl::imageFile(image));
        }
    }
}

TEST_F(PictureDrawing, AStretchLastsOneDrawThenTheNaturalSizeReturns) {
    picture.handle = image;
    picture.stretch = true;
    EXPECT_EQ(drawOnce().kind, Kind::Stretched);
    // Moved between the draws to show that the second one uses the current position, not the one
    // from the stretched draw.
    picture.x = 60;
    const hl::DrawCall next = drawOnce();
    EXPECT_EQ(next.kind, Kind::Image);
    EXPECT_EQ(next.x1, 60);
    EXPECT_EQ(next.y1, 50);
    picture.stretch = true;
    EXPECT_EQ(drawOnce().kind, Kind::Stretched) << "setting stretch again re-arms it";
}

TEST_F(PictureDrawing, TheFallbackKeepsTheStretchForWhenAPictureArrives) {
    picture.stretch = true;
    EXPECT_EQ(drawOnce().kind, Kind::Text);
    // A second fallback draw shows that the flag outlasts any one frame without a picture.
    EXPECT_EQ(drawOnce().kind, Kind::Text);
    picture.handle = image;
    const hl::DrawCall call = drawOnce();
    EXPECT_EQ(call.kind, Kind::Stretched);
    EXPECT_EQ(call.x2, 140);
    EXPECT_FALSE(picture.stretch);
}
