// A steady frame of the drawing toolkit allocates nothing when the kit does
// not record: every draw path runs on storage made at set-up.

#include <gtest/gtest.h>

#include "AllocationCount.h"
#include "draw/DrawableGroup.h"
#include "draw/Picture.h"
#include "draw/ProgressBar.h"
#include "draw/Label.h"
#include "platform/AssetPath.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

// All loading and grouping happens before the count starts; then three frames change the picture's
// size, the bar's value and the label's text before drawing. Drawing the outer group also reaches
// the label and bar in the inner one, and a picture that was never given a handle.
TEST(ToolkitAllocation, DrawingEveryKindOfDrawableAllocatesNothing) {
    hl::reset({.seed = 1, .keys = nullptr, .record = false});
    platform::setAssetRoot(TESSELLUX_TEST_DATA);
    Picture picture, stretched, missing;
    picture.handle = platform::loadImage("kit/picture.png");
    stretched.handle = platform::loadImage("kit/picture.jpg");
    Label label;
    label.setText("a label longer than any short-string buffer, 100%");
    ProgressBar bar;
    bar.loadGraphs("kit/picture.bmp", "kit/picture.png", 200, 7);
    DrawableGroup inner, outer;
    inner.add(&label);
    inner.add(&bar);
    outer.add(&picture);
    outer.add(&stretched);
    outer.add(&missing);
    outer.add(&inner);
    platform::setAssetRoot("");

    const AllocationCount count;
    for (int frame = 0; frame < 3; ++frame) {
        stretched.x2 = 100 + frame;
        stretched.y2 = 50;
        stretched.stretch = true;
        bar.setValue(frame, 2);
        // Neither text is longer than the one set before counting, so going long, short and long
        // again has to reuse the storage the label already holds.
        label.setText(frame == 1 ? "400" : "a label longer than any short-string buffer");
        outer.draw();
    }
    // Still counted: giving the bar loaded handles and a new size must not allocate either.
    bar.setGraphs(bar.foreground.handle, bar.background.handle, 100, 5);
    EXPECT_EQ(count.made(), 0u);
}
