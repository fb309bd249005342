// The replay tool's key script: frames, repeats, comments, and the line
// named in every error.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "recording/KeyScript.h"

namespace {

// Runs a script given as text; returns each frame's keys as a list of codes.
struct Parsed {
    std::vector<std::vector<int>> frames;
    std::string error;
};

// KeyScript reads from a stdio stream, so the text goes through a temporary file. The error is
// taken only after nextFrame has returned false, when the script has either ended or failed.
Parsed parse(const std::string& text) {
    std::FILE* file = std::tmpfile();
    // Writes by size rather than up to a terminator, so that a NUL byte inside the text reaches
    // the script too, as the seven-byte ELF case below needs.
    std::fwrite(text.data(), 1, text.size(), file);
    // The write leaves the position at the end; without this the script would read no lines.
    std::rewind(file);
    KeyScript script(file);
    Parsed parsed;
    // One array serves all frames, so keys left over from an earlier frame would show up in a
    // later one's list.
    platform::KeyboardState keys{};
    while (script.nextFrame(keys)) {
        std::vector<int> down;
        // Walking the codes upwards sorts each list: the line "0 255\t45" comes back as {0, 45,
        // 255}.
        for (int code = 0; code < 256; ++code) {
            if (keys[static_cast<std::size_t>(code)] != 0) down.push_back(code);
        }
        parsed.frames.push_back(down);
    }
    parsed.error = script.error();
    std::fclose(file);
    return parsed;
}

}  // namespace

TEST(ReplayKeyScript, ReadsFramesRepeatsAndComments) {
    const Parsed parsed = parse("# a comment\n44\n\n*3 203 208\n  # indented comment\n*1\n0 255\t45\r\n");
    EXPECT_EQ(parsed.error, "");
    // An empty line is a frame without keys, while a comment gives no frame, indented or not. "*3"
    // yields its keys three times, and "*1" with no codes yields one more empty frame.
    const std::vector<std::vector<int>> expected = {
        {44}, {}, {203, 208}, {203, 208}, {203, 208}, {}, {0, 45, 255}};
    EXPECT_EQ(parsed.frames, expected);
}

TEST(ReplayKeyScript, AnEmptyScriptHasNoFrames) {
    const Parsed parsed = parse("");
    EXPECT_TRUE(parsed.frames.empty());
    EXPECT_EQ(parsed.error, "");
}

TEST(ReplayKeyScript, ABadLineEndsTheScriptAndIsNamed) {
    struct Case {
        std::string text;
        std::size_t framesBefore;
        std::string error;
    };
    const std::string longLine(KeyScript::kMaxLineLength + 1, '1');
    const Case cases[] = {
        {"44\n256\n", 1, "line 2: '256' is not a key code (0 to 255)"},
        {"-1\n", 0, "line 1: '-1' is not a key code (0 to 255)"},
        {"44\n#\n4x4\n", 1, "line 3: '4x4' is not a key code (0 to 255)"},
        {"99999999999999999999999\n", 0, "line 1: '99999999999999999999...' is not a key code (0 to 255)"},
        {"*0\n", 0, "line 1: '*0' is not a repeat count (*1 to *1000000000)"},
        {"*2\n*1000000001\n", 2, "line 2: '*1000000001' is not a repeat count (*1 to *1000000000)"},
        {"44 *2\n", 0, "line 1: '*2' is not a key code (0 to 255)"},
        {std::string("\x7f" "ELF\x01\x00\x02", 7), 0, "line 1: '?ELF?\?\?' is not a key code (0 to 255)"},
        {"44\n" + longLine + "\n44\n", 1, "line 2: longer than 4096 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const Parsed parsed = parse(c.text);
        EXPECT_EQ(parsed.frames.size(), c.framesBefore);
        EXPECT_EQ(parsed.error, c.error);
    }
}
