// Label: one line of text, drawn literally, copied on setText.

#include "draw/Label.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AllocationCount.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

TEST(Label, StartsEmptyAndWhiteAtTheOrigin) {
    const Label label;
    EXPECT_TRUE(label.text.empty());
    EXPECT_EQ(label.colour, platform::makeColor(255, 255, 255));
    EXPECT_EQ(label.x, 0);
    EXPECT_EQ(label.y, 0);
}

// The texts include percent signs, a backslash and Japanese characters, which must arrive byte for
// byte and not be taken as a format. The empty one still makes one draw call.
TEST(Label, DrawsItsTextLiterallyInItsColourAtItsPosition) {
    const char* texts[] = {"50", "/", "", "100%", "%d%s%n", "TIME  残り時間", "ﾅｲﾅｲ `\\n`"};
    hl::reset();
    Label label;
    label.x = 500;
    label.y = 64;
    label.colour = platform::makeColor(0, 128, 255);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        label.setText(text);
        // Clearing before each draw keeps the size at 1 and makes draws[0] belong to the current
        // text.
        hl::clearRecording();
        label.draw();
        const auto& draws = hl::recording().draws;
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].kind, hl::DrawCall::Kind::Text);
        EXPECT_EQ(draws[0].text, text);
        EXPECT_EQ(draws[0].x1, 500);
        EXPECT_EQ(draws[0].y1, 64);
        // Red 0, green 128 and blue 255 pack to 0x0080FF, red in the highest byte.
        EXPECT_EQ(draws[0].colour, 0x0080FFu);
    }
}

TEST(Label, SetTextCopiesAndReusesTheTextsStorage) {
    char buffer[64] = "DISTANCE, a text longer than a short string";
    Label label;
    label.setText(buffer);
    // Overwriting the caller's buffer shows that the label holds its own copy.
    std::strcpy(buffer, "changed");
    EXPECT_EQ(label.text, "DISTANCE, a text longer than a short string");

    // Counting starts once the 43-character text is stored. The later texts have 3, 40 and 0
    // characters, so they fit the storage already there, and a null pointer is taken as empty
    // text.
    const AllocationCount count;
    label.setText("400");
    label.setText("the same length as before, or a bit less");
    label.setText(nullptr);
    EXPECT_EQ(count.made(), 0u);
    EXPECT_EQ(label.text, "");
}
