// Label: one line of text, drawn literally, copied on setText.

#include "draw/Label.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AllocationCount.h"
#include "platform/headless/Headless.h"

namespace hl = platform::headless;

TEST(Label, StartsEmptyAndWhiteAtTheOrigin) {
    const Label form;
    EXPECT_TRUE(form.text.empty());
    EXPECT_EQ(form.colour, platform::makeColor(255, 255, 255));
    EXPECT_EQ(form.x, 0);
    EXPECT_EQ(form.y, 0);
}

TEST(Label, DrawsItsTextLiterallyInItsColourAtItsPosition) {
    const char* texts[] = {"50", "/", "", "100%", "%d%s%n", "TIME  残り時間", "ﾅｲﾅｲ `\\n`"};
    hl::reset();
    Label form;
    form.x = 500;
    form.y = 64;
    form.colour = platform::makeColor(0, 128, 255);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        form.setText(text);
        hl::clearRecording();
        form.draw();
        const auto& draws = hl::recording().draws;
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].kind, hl::DrawCall::Kind::Text);
        EXPECT_EQ(draws[0].text, text);
        EXPECT_EQ(draws[0].x1, 500);
        EXPECT_EQ(draws[0].y1, 64);
        EXPECT_EQ(draws[0].colour, 0x0080FFu);
    }
}

TEST(Label, SetTextCopiesAndReusesTheTextsStorage) {
    char buffer[64] = "DISTANCE, a text longer than a short string";
    Label form;
    form.setText(buffer);
    std::strcpy(buffer, "changed");
    EXPECT_EQ(form.text, "DISTANCE, a text longer than a short string");

    const AllocationCount count;
    form.setText("400");
    form.setText("the same length as before, or a bit less");
    form.setText(nullptr);
    EXPECT_EQ(count.made(), 0u);
    EXPECT_EQ(form.text, "");
}
