// Where the 640 x 480 picture lands in windows of every size.

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/sdl/Scaling.h"

namespace {

using platform::sdl::fitPicture;
using platform::sdl::PixelRect;
using platform::sdl::planPresentation;
using platform::sdl::Presentation;

// One output size and the rectangle, as x, y, width and height, where a 640 x 480 picture must
// land in it.
struct Case {
    const char* what;
    int width;
    int height;
    PixelRect expected;
};

TEST(SdlScaling, FitsThePictureAspectKeptCentredAndCrispWhereItCan) {
    // A whole multiple wins when it is close to the largest fit. At 1920 x 1080 the fit is 2.25
    // times, and twice keeps 89% of that, so twice is used. At 800 x 900 the fit is 1.25 times,
    // and once would keep only 80%, so the fit is used. Spare pixels are halved for centring: 1366
    // - 1024 leaves 342, so x is 171. At 1001 wide the height is 750.75, rounded to 751.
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
    // The uneven steps reach many sizes that are no neat multiple of the picture, where rounding
    // is most likely to push an edge outside the output.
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

// Adds the renderer's texture limit to the output size, because an enlarged copy of the picture
// has to fit in one texture.
struct PlanCase {
    const char* what;
    int width;
    int height;
    int maxTextureSide;
    // In order: the destination, the whole-number enlargement made first, whether the last step is
    // filtered, and whether bars are left around the picture.
    Presentation expected;
};

TEST(SdlScaling, SharpAtWholeMultiplesAndASharpEnlargementFilteredDownBetween) {
    // At 1900 x 1425 the scale is 2.97, so the wanted enlargement is 3 times, a texture 1920 wide.
    // A limit of 1600 allows only twice (1280), and a limit of 1024 only once (640).
    const PlanCase cases[] = {
        {"the window as it opens: as it is", 640, 480, 8192, {{0, 0, 640, 480}, 1, false, false}},
        {"twice: sharp squares, no filter", 1280, 960, 8192, {{0, 0, 1280, 960}, 1, false, false}},
        {"twice on a 1080p desktop, with bars", 1920, 1080, 8192, {{320, 60, 1280, 960}, 1, false, true}},
        {"three times with a little spare", 2000, 1500, 8192, {{40, 30, 1920, 1440}, 1, false, true}},
        {"1000 x 600 (1.25x): twice, filtered down", 1000, 600, 8192, {{100, 0, 800, 600}, 2, true, true}},
        {"1366 x 768 (1.6x): twice, filtered down", 1366, 768, 8192, {{171, 0, 1024, 768}, 2, true, true}},
        {"taller than 4:3 at 1.25x", 800, 900, 8192, {{0, 150, 800, 600}, 2, true, true}},
        {"2.97x: three times, filtered down", 1900, 1425, 8192, {{0, 0, 1900, 1425}, 3, true, false}},
        {"2.97x where textures stop at 1024: filtered from the screen", 1900, 1425, 1024,
         {{0, 0, 1900, 1425}, 1, true, false}},
        {"2.97x where textures stop at 1600: twice, filtered up", 1900, 1425, 1600,
         {{0, 0, 1900, 1425}, 2, true, false}},
        {"smaller than the picture: filtered from the screen", 320, 480, 8192, {{0, 120, 320, 240}, 1, true, true}},
        {"a minimised window: nothing", 0, 0, 8192, {{0, 0, 0, 0}, 1, false, false}},
    };
    for (const PlanCase& c : cases) {
        EXPECT_EQ(planPresentation(c.width, c.height, 640, 480, c.maxTextureSide), c.expected) << c.what;
    }
}

TEST(SdlScaling, AnEnlargementIsTheNextWholeMultipleAtOrAboveTheDestination) {
    for (int width = 1; width <= 4000; width += 53) {
        for (int height = 1; height <= 3000; height += 41) {
            // The limit is out of reach here: the widest destination needs 7 times, 4480 pixels,
            // so the texture size never lowers the enlargement.
            const Presentation plan = planPresentation(width, height, 640, 480, 16384);
            ASSERT_EQ(plan.destination, fitPicture(width, height, 640, 480));
            const PixelRect& d = plan.destination;
            // Both sides must be the same multiple. A width of 1280 with a height rounded off 960
            // would still need the filter.
            const bool whole = d.w % 640 == 0 && d.w / 640 == d.h / 480 && d.h % 480 == 0;
            ASSERT_EQ(plan.smooth, !whole) << width << "x" << height;
            if (!whole && d.w > 640) {
                // Enough to be filtered down, never a whole step too many.
                ASSERT_GE(plan.prescale * 640, d.w) << width << "x" << height;
                // With the check above, this pins the enlargement to the width divided by 640,
                // rounded up. For 1024 it is 2, since 1280 covers 1024 and 640 does not.
                ASSERT_LT((plan.prescale - 1) * 640, d.w) << width << "x" << height;
            } else {
                // Whole multiples need no enlargement first, and a picture shrunk below its own
                // size would gain nothing from one.
                ASSERT_EQ(plan.prescale, 1) << width << "x" << height;
            }
            // The position alone is not enough: one spare pixel halves to an offset of 0. In an
            // output 641 wide the picture sits at x 0 and is 640 wide, yet a bar remains.
            ASSERT_EQ(plan.bars, d.x > 0 || d.y > 0 || d.w < width || d.h < height) << width << "x" << height;
        }
    }
}

}  // namespace
