// The replay tool's command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReplayOptions.h"

namespace {

std::optional<ReplayOptions> parseArgs(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "tessellux-replay");
    return parseReplayOptions(static_cast<int>(args.size()), args.data(), error);
}

}  // namespace

TEST(ReplayOptions, ReadsEveryOptionAndDefaults) {
    std::string error;
    const auto plain = parseArgs({"keys.txt"}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->script, "keys.txt");
    EXPECT_EQ(plain->seed, 1u);
    EXPECT_EQ(plain->root, "");
    EXPECT_FALSE(plain->draws);
    EXPECT_EQ(plain->out, "");

    const auto full = parseArgs({"--seed", "18446744073709551615", "-", "--root", "/data", "--draws", "--out", "o.jsonl"}, error);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->script, "-");
    EXPECT_EQ(full->seed, 18446744073709551615u);
    EXPECT_EQ(full->root, "/data");
    EXPECT_TRUE(full->draws);
    EXPECT_EQ(full->out, "o.jsonl");
}

TEST(ReplayOptions, RejectsBadCommandLines) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    const Case cases[] = {
        {{}, "no key script given"},
        {{"a", "b"}, "only one key script may be given"},
        {{"a", "--seed"}, "--seed needs a value"},
        {{"a", "--seed", "-1"}, "--seed takes an unsigned 64-bit decimal number, not '-1'"},
        {{"a", "--seed", "18446744073709551616"}, "--seed takes an unsigned 64-bit decimal number, not '18446744073709551616'"},
        {{"a", "--seed", "12x"}, "--seed takes an unsigned 64-bit decimal number, not '12x'"},
        {{"a", "--fast"}, "unknown option '--fast'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseArgs(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}
