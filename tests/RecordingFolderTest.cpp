// The folder of recordings: names made from the time and seed of a run, the
// names recognised as recordings, and pruning that keeps the newest and the
// best game's and touches nothing else.

#include "recording/RecordingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "TempFolder.h"
#include "platform/Files.h"

using tessellux_test::TempFolder;

TEST(RecordingFolder, NamesARunByItsStartInUtcAndItsSeed) {
    struct Case {
        std::time_t time;
        std::uint64_t seed;
        const char* name;
    };
    // Times checked with `date -u -d @TIME`.
    const Case cases[] = {
        {0, 0, "run-19700101-000000-000000.keys"},
        {951782400, 0xABCDEF, "run-20000229-000000-abcdef.keys"},
        {1234567890, 0x123456789ABCDEF0, "run-20090213-233130-bcdef0.keys"},
        {1700000000, 0xFF, "run-20231114-221320-0000ff.keys"},
        {4102444799, UINT64_MAX, "run-20991231-235959-ffffff.keys"},
    };
    for (const Case& c : cases) {
        // The seed part is the lowest 24 bits as six lowercase hex digits, padded with zeros:
        // 0x123456789ABCDEF0 gives bcdef0, and 0xFF gives 0000ff.
        EXPECT_EQ(recordingName(c.time, c.seed), c.name);
        // A name that is made must also be recognised, or pruning would pass over the program's
        // own recordings.
        EXPECT_TRUE(isRecordingName(c.name)) << c.name;
    }
    // Two runs started in the same second still get different names when the low bits of their
    // seeds differ.
    EXPECT_NE(recordingName(1700000000, 1), recordingName(1700000000, 2));
}

TEST(RecordingFolder, KnowsARecordingByItsWholeName) {
    // Near misses: a changed ending, something put in front, capital or non-hex digits, a wrong
    // separator. In run-20231114-22132-00000ff.keys a digit has moved from the time to the seed,
    // so the length is right and only the place of the dash gives it away.
    const char* const others[] = {
        "run-20231114-221320-0000ff.key",    "run-20231114-221320-0000ff.keys.bak", "xrun-20231114-221320-0000ff.keys",
        "run-20231114-221320-0000FF.keys",   "run-20231114-221320-0000fg.keys",     "run-2023111-221320-0000ff.keys",
        "run-20231114-221320-00000ff.keys",  "run-20231114_221320-0000ff.keys",     "run-2023111a-221320-0000ff.keys",
        "run-20231114-22132-00000ff.keys",   "run-.keys",                           "run-best.keys",
        "",                                  "records.txt",
    };
    for (const char* name : others) EXPECT_FALSE(isRecordingName(name)) << name;
    EXPECT_TRUE(isRecordingName("run-20231114-221320-0a9f0e.keys"));
}

TEST(RecordingFolder, PrunesTheOldestRecordingsOnly) {
    // 25 recordings a few minutes apart (index 24 the newest), among files
    // that only look like recordings.
    constexpr int kRecordings = 25;
    std::string names[kRecordings];
    for (int index = 0; index < kRecordings; ++index) {
        // The seeds fall from 25 to 1 as the times rise, so ordering by seed would prune the wrong
        // end. The times run past midnight: from index 21 on, the date part is a day later.
        names[index] = recordingName(1700000000 + index * 317, static_cast<std::uint64_t>(kRecordings - index));
    }
    // Two of these carry a date in 2000, so if they were taken for recordings they would be the
    // oldest and the first to go.
    const std::set<std::string> others = {"records.txt", "run-notes.keys", "run-20000101-000000-ABCDEF.keys",
                                          "run-20000101-000000-abcdef.keys.bak", "settings.txt"};
    struct Case {
        std::size_t keep;
        int best;  // index of the best game's recording, or -1
    };
    // With 20 kept and best 0, the oldest stays as a 21st. Best 22 is already among the newest 20
    // and adds nothing. Keeping 0 leaves only index 3, and 40 is more than there are, so nothing
    // goes.
    const Case cases[] = {{20, 0}, {20, 22}, {20, -1}, {0, 3}, {25, 0}, {40, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("keep " + std::to_string(c.keep) + ", best " + std::to_string(c.best));
        // Pruning deletes files, so each case starts from a new folder.
        const TempFolder folder;
        for (const std::string& name : names) folder.write(name, "*60\n");
        for (const std::string& name : others) folder.write(name, "mine\n");
        // A folder with a recording's name is no recording.
        std::filesystem::create_directory(folder.path() / "run-19990101-000000-000000.keys");

        pruneRecordings(platform::utf8Of(folder.path()) + "/", c.keep, c.best < 0 ? "" : names[c.best]);

        std::set<std::string> expected = others;
        expected.insert("run-19990101-000000-000000.keys");
        for (int index = 0; index < kRecordings; ++index) {
            // The cast keeps the subtraction signed: with 40 kept, 25 - 40 is -15 and each index
            // passes. Unsigned, it would wrap to a huge number and none would.
            if (index >= kRecordings - static_cast<int>(c.keep) || index == c.best) expected.insert(names[index]);
        }
        std::set<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            left.insert(platform::utf8Of(entry.path().filename()));
        }
        // Comparing whole sets catches a file removed by mistake as well as one left behind; the
        // folder's entry is listed here too.
        EXPECT_EQ(left, expected);
    }
}

TEST(RecordingFolder, PruningAFolderThatIsNotThereDoesNothing) {
    const TempFolder folder;
    const std::string missing = platform::utf8Of(folder.path() / "missing");
    // A keep of 0 asks for the most pruning, and even then a missing folder must not raise an
    // error.
    EXPECT_NO_THROW(pruneRecordings(missing, 0, ""));
    // Pruning must not create the folder either.
    EXPECT_FALSE(std::filesystem::exists(platform::pathOf(missing)));
}
