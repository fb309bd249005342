// The window's start-up scale on an X11 desktop: read from the desktop's
// Xft.dpi resource, whole, and no larger than the screen allows.

#include <gtest/gtest.h>

#include "platform/sdl/DesktopScale.h"

using platform::sdl::fittingScale;
using platform::sdl::scaleFromXResources;

TEST(SdlDesktopScale, ReadsTheWholeScaleFromXftDpi) {
    const struct {
        const char* resources;
        int scale;
    } cases[] = {
        {nullptr, 1},
        {"", 1},
        {"Xft.antialias:\t1\nXft.hinting:\t1\n", 1},
        {"Xft.dpi:\t96\n", 1},
        {"Xft.dpi:\t120\n", 1},  // 1.25: rounded down, pixels stay crisp
        {"Xft.dpi:\t144\n", 1},
        {"Xft.dpi:\t192\n", 2},
        {"Xft.dpi: 288", 3},  // last line without a newline, a space for a tab
        {"Xft.antialias:\t1\nXft.dpi:\t192.5\nXft.rgba:\trgb\n", 2},
        {"Xcursor.size:\t48\nXft.dpi:\t384\n", 4},
        {"Xft.dpi:\t72\n", 1},
        {"Xft.dpi:\t-192\n", 1},
        {"Xft.dpi:\tlarge\n", 1},
        {"Xft.dpi:\t1e9\n", 8},
        {"Xft.dpi:\tnan\n", 1},
        {"xft.dpi:\t192\n", 1},  // resource names are case-sensitive
        {"MyXft.dpi:\t192\n", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scaleFromXResources(c.resources), c.scale) << (c.resources ? c.resources : "(none)");
    }
}

TEST(SdlDesktopScale, KeepsTheWindowOnTheScreen) {
    const struct {
        int wanted, usableWidth, usableHeight, scale;
    } cases[] = {
        {2, 3840, 2160, 2}, {3, 3840, 2160, 3}, {4, 3840, 2160, 4}, {5, 3840, 2160, 4},
        {2, 1280, 960, 2},  {2, 1279, 960, 1},  {2, 1280, 959, 1},  {3, 1920, 1080, 2},
        {2, 0, 0, 1},       {0, 3840, 2160, 1}, {-1, 3840, 2160, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fittingScale(c.wanted, 640, 480, c.usableWidth, c.usableHeight), c.scale)
            << c.wanted << " in " << c.usableWidth << "x" << c.usableHeight;
    }
}
