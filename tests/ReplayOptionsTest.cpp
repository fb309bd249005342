// The replay tool's command line.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ReplayOptions.h"

namespace {

// Takes the arguments by value, so putting the program's name in front, where argv[0] belongs,
// leaves the case's own list as it was. The array has no null pointer after its last entry, so the
// parser must stop at the count it is given.
std::optional<ReplayOptions> parseArgs(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "tessellux-replay");
    return parseReplayOptions(static_cast<int>(args.size()), args.data(), error);
}

}  // namespace

TEST(ReplayOptions, ReadsEveryOptionAndDefaults) {
    struct Case {
        std::vector<const char*> args;
        std::string script;
        std::uint64_t seed;
        std::string root;
        bool draws;
        std::string out;
    };
    // The first case gives only a script and so pins the defaults, seed 1 among them. The second
    // uses the largest 64-bit seed and puts the script between options, with "-" accepted as a
    // script rather than taken for an option.
    const Case cases[] = {
        {{"keys.txt"}, "keys.txt", 1u, "", false, ""},
        {{"--seed", "18446744073709551615", "-", "--root", "/data", "--draws", "--out", "o.jsonl"},
         "-", 18446744073709551615u, "/data", true, "o.jsonl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        const auto options = parseArgs(c.args, error);
        // Must stop the test here, since the lines below dereference the optional.
        ASSERT_TRUE(options);
        EXPECT_EQ(options->script, c.script);
        EXPECT_EQ(options->seed, c.seed);
        EXPECT_EQ(options->root, c.root);
        EXPECT_EQ(options->draws, c.draws);
        EXPECT_EQ(options->out, c.out);
    }
}

TEST(ReplayOptions, RejectsBadCommandLines) {
    struct Case {
        std::vector<const char*> args;
        std::string error;
    };
    // The seed must fit exactly: 18446744073709551616 is one above the largest value, and "-1"
    // must not wrap round to a huge number.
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
        // A new string for each case, so a message left by the previous one cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(parseArgs(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}
