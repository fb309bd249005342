// The text's widths as the game knows them without a font (the face's
// metrics, read at build time) against SDL_ttf's own measure of the face the
// game opens: every printable character alone and beside every other, and
// the shell's texts; and the shell's centred lines sit on the screen's middle
// column by the width SDL_ttf renders them at.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TextFont.h"
#include "platform/Kit.h"
#include "platform/TextWidth.h"
#include "platform/headless/Headless.h"
#include "shell/ShellScreens.h"

namespace hl = platform::headless;

namespace {

// The shell's texts: the pause box, the settings screen's heading, hints
// and messages (with the longest key names), the end screens' figures with
// their widest numbers, and the records' lines.
const char* const kShellTexts[] = {
    "PAUSED",
    "P, Esc or Start: resume",
    "Q: quit",
    "M: music on/off",
    "SETTINGS",
    "Up/Down: choose   Left/Right: change   Return: set key",
    "Backspace: clear key   Esc or S: back to the title",
    "Press a key for Move right (Esc: cancel)",
    "Keypad Enter is kept by the game",
    "Right Arrow is the only key of Move right",
    "The pile hit the top",
    "The time ran out",
    "Distance reached!",
    "Distance 412 / 400",
    "Most at once: 192 blocks",
    "New best distance!",
    "Best so far: 409",
    "BEST 409 / 400    CLEARED 17",
    "DISTANCE 396 / 400    NEW BEST!",
    "REPLAY",
};

class TextWidth : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(font_, nullptr); }

    /// The width SDL_ttf gives `text` in the game's face and size.
    int sdlWidth(const std::string& text) const {
        int width = -1, height = -1;
        EXPECT_EQ(TTF_SizeUTF8(font_, text.c_str(), &width, &height), 0) << text;
        return width;
    }

    tessellux_test::TextFont text_;
    TTF_Font* font_ = text_.font;
};

TEST_F(TextWidth, EveryCharacterAloneAndBesideEveryOtherMeasuresAsSdlTtfSizesIt) {
    // Pairs catch kerning and a character's ink reaching past its advance
    // into its neighbour's.
    std::vector<std::string> texts;
    for (char first = ' '; first <= '~'; ++first) {
        texts.emplace_back(1, first);
        for (char second = ' '; second <= '~'; ++second) texts.push_back(std::string{first, second});
    }
    std::vector<std::string> differing;
    for (const std::string& text : texts) {
        const int wanted = sdlWidth(text);
        const int measured = platform::textWidth(text);
        if (measured != wanted) {
            differing.push_back("'" + text + "': " + std::to_string(measured) + " not " + std::to_string(wanted));
        }
    }
    EXPECT_TRUE(differing.empty()) << differing.size() << " of " << texts.size() << " differ, the first: "
                                   << differing.front();
}

TEST_F(TextWidth, TheShellsTextsMeasureAsSdlTtfSizesThem) {
    for (const char* text : kShellTexts) EXPECT_EQ(platform::textWidth(text), sdlWidth(text)) << text;
}

TEST_F(TextWidth, TheShellCentresItsLinesOnTheScreensMiddleColumn) {
    hl::reset();
    for (const char* text : kShellTexts) {
        hl::clearRecording();
        shell::drawCentred(100, palette::body(), text);
        ASSERT_EQ(hl::recording().draws.size(), 1u);
        const int left = hl::recording().draws[0].x1;
        // The rendered line's middle on the screen's, but for the half
        // pixel an odd width leaves over.
        const int offCentreTwice = 2 * left + sdlWidth(text) - platform::kScreenWidth;
        EXPECT_LE(std::abs(offCentreTwice), 1) << text;
    }
    hl::reset();
}

TEST(TextWidthBeyondAscii, EachOtherCharacterCountsAsOneEm) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"\xE6\xBC\xA2\xE5\xAD\x97", 2 * platform::kTextSize},                         // two kanji, 3 bytes each
        {"\xC3\xA9", platform::kTextSize},                                             // a Latin-1 letter, 2 bytes
        {"\xF0\x9F\x8E\xB5", platform::kTextSize},                                     // 4 bytes
        {"\t", platform::kTextSize},                                                   // a control character
    };
    for (const Case& c : cases) EXPECT_EQ(platform::textWidth(c.text), c.width) << c.text;
    // Beside ASCII, an em adds exactly its width.
    EXPECT_EQ(platform::textWidth("PAUSED\xE6\xBC\xA2"), platform::textWidth("PAUSED") + platform::kTextSize);
}

}  // namespace
