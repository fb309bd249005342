// Where the 640 x 480 picture lands in windows of every size.

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/sdl/Scaling.h"

namespace {

using platform::sdl::fitPicture;
using platform::sdl::PixelRect;

struct Case {
    const char* what;
    int width;
    int height;
    PixelRect expected;
};

TEST(SdlScaling, FitsThePictureAspectKeptCentredAndCrispWhereItCan) {
    const Case cases[] = {
        {"the window as it opens", 640, 480, {0, 0, 640, 480}},
        {"exactly twice as large", 1280, 960, {0, 0, 1280, 960}},
        {"a 1080p desktop: twice, bars all round", 1920, 1080, {320, 60, 1280, 960}},
        {"wider than 4:3, twice fits with bars left and right", 1400, 960, {60, 0, 1280, 960}},
        {"twice loses too much: the largest fit, bars at the sides", 1366, 768, {171, 0, 1024, 768}},
        {"taller than 4:3, fitted to the width", 800, 900, {0, 150, 800, 600}},
        {"just above 640 x 480 keeps it unscaled", 700, 500, {30, 10, 640, 480}},
        {"three times with a little spare", 2000, 1500, {40, 30, 1920, 1440}},
        {"smaller than the picture: shrunk", 320, 480, {0, 120, 320, 240}},
        {"a pixel more than the picture keeps it crisp", 641, 1000, {0, 260, 640, 480}},
        {"odd sizes round to the nearest pixel", 1001, 1001, {0, 125, 1001, 751}},
        {"one pixel", 1, 1, {0, 0, 1, 1}},
        {"a minimised window", 0, 0, {0, 0, 0, 0}},
        {"a negative size", -5, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitPicture(c.width, c.height, 640, 480), c.expected) << c.what;
    }
}

TEST(SdlScaling, NeverLeavesTheOutputAndKeepsTheAspect) {
    for (int width = 1; width <= 3000; width += 37) {
        for (int height = 1; height <= 2000; height += 29) {
            const PixelRect r = fitPicture(width, height, 640, 480);
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.w, width);
            ASSERT_LE(r.y + r.h, height);
            // 4:3 to within a pixel of rounding.
            ASSERT_LE(std::abs(r.w * 3 - r.h * 4), 4) << width << "x" << height;
            // One side is used in full, or the picture is a whole multiple.
            ASSERT_TRUE(r.w == width || r.h == height || r.w % 640 == 0) << width << "x" << height;
        }
    }
}

}  // namespace
