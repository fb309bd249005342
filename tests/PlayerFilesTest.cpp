// The player's files on disk: records.txt and settings.txt kept through
// damage, newer versions, folders that cannot be written, a program killed
// while writing, and games running at once.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "StorePrinters.h"
#include "TempFolder.h"
#include "store/PlayerFile.h"
#include "store/RecordsStore.h"
#include "store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using tessellux_test::TempFolder;

/// A log the stores write to, read back whole.
class Log {
public:
    Log() : file_(std::tmpfile()) {}
    ~Log() { std::fclose(file_); }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    std::FILE* file() const { return file_; }
    std::string text() const {
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* file_;
};

std::string folderOf(const fs::path& path) { return path.string() + '/'; }

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Records recordsIn(const fs::path& path) {
    ParseError error = ParseError::None;
    const std::optional<Records> records = parseRecords(contentOf(path), error);
    EXPECT_TRUE(records) << "the records file reads";
    return records.value_or(Records{});
}

// The names in `folder` that begin with `prefix`.
std::vector<std::string> namesIn(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(name);
    }
    return names;
}

GameResult gameOf(int distance, std::uint64_t frames, bool cleared = false) {
    return GameResult{.distance = distance, .cleared = cleared, .frames = frames, .recording = {}, .gameInRecording = 0};
}

Records recordsOfGames(int best, std::uint64_t played, std::uint64_t frames) {
    Records records;
    records.bestDistance = best;
    records.gamesPlayed = played;
    records.framesPlayed = frames;
    return records;
}

// Whether the permissions of `folder` keep this process from writing in it:
// not for root, who writes anyway.
bool permissionsHold(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (file == nullptr) return true;
    std::fclose(file);
    fs::remove(probe);
    return false;
}

const std::regex kSetAsideName(R"(records\.txt\.damaged-\d{8}-\d{6}(-\d+)?)");

/// What a test puts where records.txt goes.
enum class Place { Nothing, Text, Folder };

// Makes the folder read-only while it lives; writable again after.
class ReadOnly {
public:
    explicit ReadOnly(fs::path folder) : folder_(std::move(folder)) {
        fs::permissions(folder_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    ~ReadOnly() { fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

private:
    fs::path folder_;
};

bool dieBeforeRename(const std::string&) { return true; }

}  // namespace

TEST(RecordsStore, LoadsWhatItFindsAndSaysSoOnce) {
    const std::string good = "tessellux records 1\nbest-distance 40\ngames-played 3\nframes-played 900\n";
    const std::string newer = "tessellux records 2\nbest-distance 40\n";
    const std::string damagedLine =
        R"(tessellux: records\.txt was damaged; kept it as (records\.txt\.damaged-\d{8}-\d{6}(-\d+)?) and started new records\n)";
    struct Case {
        const char* name;
        Place place;
        std::string text;
        Records loaded;
        std::string message;  // a pattern; its first group, when it has one, names the file set aside
        bool keeps;
    };
    const Case cases[] = {
        {"missing", Place::Nothing, "", Records{}, "", true},
        {"good", Place::Text, good, recordsOfGames(40, 3, 900), "", true},
        {"damaged", Place::Text, "tessellux records 1\nbest-distance 4000\n", Records{}, damagedLine, true},
        {"binary", Place::Text, std::string("\0\x01\xff\xfe junk", 9), Records{}, damagedLine, true},
        {"empty", Place::Text, "", Records{}, damagedLine, true},
        {"too large", Place::Text, "tessellux records 1\n" + std::string(200'000, 'x') + " 1\n", Records{},
         damagedLine, true},
        {"a folder in its place", Place::Folder, "", Records{},
         R"(tessellux: records\.txt could not be read; kept it as (records\.txt\.damaged-\d{8}-\d{6}) and started new records\n)",
         true},
        {"newer", Place::Text, newer, Records{},
         "tessellux: records\\.txt is from a newer version of the game; left it as it is, and this run's records "
         "are not saved\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder.path() / "records.txt";
        if (c.place == Place::Text) folder.write("records.txt", c.text);
        if (c.place == Place::Folder) folder.write("records.txt/inside", "x");
        Log log;
        RecordsStore store(folderOf(folder.path()), log.file());

        EXPECT_EQ(store.load(), c.loaded);
        const std::string said = log.text();
        std::smatch match;
        EXPECT_TRUE(std::regex_match(said, match, std::regex(c.message))) << said;
        if (match.size() > 1) {
            // The file set aside is there, as it was.
            const fs::path aside = folder.path() / match[1].str();
            if (c.place == Place::Text) {
                EXPECT_EQ(contentOf(aside), c.text);
            } else {
                EXPECT_TRUE(fs::exists(aside / "inside"));
            }
        }

        EXPECT_EQ(store.add(gameOf(10, 100)).gamesPlayed, c.loaded.gamesPlayed + 1);
        const Records& after = store.add(gameOf(50, 200));
        EXPECT_EQ(after.gamesPlayed, c.loaded.gamesPlayed + 2);
        EXPECT_EQ(after.bestDistance, std::max(c.loaded.bestDistance, 50));
        EXPECT_EQ(store.keepsFile(), c.keeps);
        if (c.keeps) {
            EXPECT_EQ(recordsIn(file), after);
        } else {
            EXPECT_EQ(contentOf(file), c.text) << "left as it was";
        }
        EXPECT_EQ(log.text(), said) << "nothing more said";
        EXPECT_EQ(namesIn(folder.path(), "records.txt.tmp").size(), 0u);
    }
}

TEST(RecordsStore, PlaysOnInMemoryWhereItCannotWrite) {
    const std::string good = "tessellux records 1\nbest-distance 40\ngames-played 3\n";
    struct Case {
        const char* name;
        bool readOnly;        // the folder is read-only (else it is missing and cannot be made)
        std::string text;     // what records.txt holds at first
        Records loaded;
        std::string message;  // what is said, once
    };
    const Case cases[] = {
        {"a folder that cannot be made", false, "", Records{},
         "tessellux: cannot write records.txt in .*/a file/records/; this run's records are not saved\n"},
        {"a read-only folder", true, good, recordsOfGames(40, 3, 0),
         "tessellux: cannot write records.txt in .*; this run's records are not saved\n"},
        {"a damaged file in a read-only folder", true, "junk\n", Records{},
         "tessellux: records\\.txt was damaged and could not be moved aside; left it as it is, and this run's "
         "records are not saved\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder top;
        std::string folder = folderOf(top.path() / "a file" / "records");
        top.write("a file", "not a folder");
        std::optional<ReadOnly> readOnly;
        if (c.readOnly) {
            folder = folderOf(top.path());
            top.write("records.txt", c.text);
            readOnly.emplace(top.path());
            // The rows after the first need a user whom permissions hold.
            if (!permissionsHold(top.path())) GTEST_SKIP() << "permissions do not hold for this user (root)";
        }
        Log log;
        RecordsStore store(folder, log.file());
        EXPECT_EQ(store.load(), c.loaded);
        store.add(gameOf(10, 100));
        const Records& after = store.add(gameOf(60, 200));
        EXPECT_EQ(after.gamesPlayed, c.loaded.gamesPlayed + 2);
        EXPECT_EQ(after.bestDistance, 60);
        EXPECT_FALSE(store.keepsFile());
        EXPECT_TRUE(std::regex_match(log.text(), std::regex(c.message))) << log.text();
        if (c.readOnly) {
            EXPECT_EQ(contentOf(top.path() / "records.txt"), c.text) << "left as it was";
        }
    }
}

TEST(RecordsStore, KeepsNothingWithoutAFolder) {
    TempFolder folder;
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    Log log;
    RecordsStore store("", log.file());
    EXPECT_EQ(store.load(), Records{});
    store.add(gameOf(10, 100));
    EXPECT_EQ(store.add(gameOf(20, 100)), recordsOfGames(20, 2, 200));
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(folder.path())) << "no file written anywhere";
    EXPECT_EQ(log.text(), "");
}

TEST(RecordsStore, SurvivesBeingKilledBeforeTheRename) {
    TempFolder folder;
    const fs::path file = folder.path() / "records.txt";
    RecordsStore({folderOf(folder.path()), nullptr}).add(gameOf(30, 100));
    const std::string before = contentOf(file);

    PlayerFile::faultBeforeRename = dieBeforeRename;
    RecordsStore killed(folderOf(folder.path()), nullptr);
    killed.add(gameOf(90, 100));
    PlayerFile::faultBeforeRename = nullptr;
    EXPECT_EQ(contentOf(file), before) << "the old file is whole";
    ASSERT_EQ(namesIn(folder.path(), "records.txt.tmp-").size(), 1u) << "the killed game's temporary is left";

    // The next run reads the old records and adds to them; the stale
    // temporary goes.
    Log log;
    RecordsStore next(folderOf(folder.path()), log.file());
    EXPECT_EQ(next.load(), recordsOfGames(30, 1, 100));
    EXPECT_EQ(next.add(gameOf(20, 100)), recordsOfGames(30, 2, 200));
    EXPECT_EQ(recordsIn(file), recordsOfGames(30, 2, 200));
    EXPECT_EQ(namesIn(folder.path(), "records.txt.tmp-").size(), 0u);
    EXPECT_EQ(log.text(), "");
}

TEST(RecordsStore, GamesOnOneFolderLoseNothingOfEachOther) {
    TempFolder folder;
    RecordsStore first(folderOf(folder.path()), nullptr);
    RecordsStore second(folderOf(folder.path()), nullptr);
    first.load();
    second.load();
    first.add(gameOf(10, 100, true));
    EXPECT_EQ(second.add(gameOf(30, 300)).gamesPlayed, 2u) << "sees the other's game";
    first.add(gameOf(20, 50, true));
    const Records& last = second.add(gameOf(5, 1000));
    EXPECT_EQ(last.gamesPlayed, 4u);
    EXPECT_EQ(last.gamesCleared, 2u);
    EXPECT_EQ(last.framesPlayed, 1450u);
    EXPECT_EQ(last.bestDistance, 30);
    EXPECT_EQ(last.fastestClearFrames, 50u);
    EXPECT_EQ(recordsIn(folder.path() / "records.txt"), last);
}

TEST(RecordsStore, GamesAddingAtOnceLoseNothing) {
    constexpr int kGames = 4;
    constexpr int kAdds = 25;
    TempFolder folder;
    std::vector<std::thread> games;
    for (int game = 0; game < kGames; ++game) {
        games.emplace_back([&folder, game] {
            RecordsStore store(folderOf(folder.path()), nullptr);
            for (int add = 0; add < kAdds; ++add) store.add(gameOf(game * kAdds + add, 1));
        });
    }
    for (std::thread& game : games) game.join();
    EXPECT_EQ(recordsIn(folder.path() / "records.txt"), recordsOfGames(kGames * kAdds - 1, kGames * kAdds, kGames * kAdds));
}

TEST(RecordsStore, SetsAsideEachDamagedFileUnderItsOwnName) {
    TempFolder folder;
    for (const char* junk : {"first junk", "second junk", "third junk"}) {
        folder.write("records.txt", junk);
        Log log;
        RecordsStore(folderOf(folder.path()), log.file()).load();
        EXPECT_NE(log.text().find("was damaged"), std::string::npos);
    }
    std::vector<std::string> contents;
    for (const std::string& name : namesIn(folder.path(), "records.txt.damaged-")) {
        EXPECT_TRUE(std::regex_match(name, kSetAsideName)) << name;
        contents.push_back(contentOf(folder.path() / name));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first junk", "second junk", "third junk"}));
}

TEST(SettingsStore, SavesAndLoads) {
    TempFolder folder;
    const std::string where = folderOf(folder.path() / "new folder");
    Log log;
    SettingsStore store(where, log.file());
    EXPECT_EQ(store.load(), Settings{}) << "defaults without a file";

    Settings changed;
    changed.musicVolume = 35;
    changed.fullscreen = true;
    changed.keys.keys[0] = {30, 57};
    EXPECT_TRUE(store.save(changed));
    EXPECT_EQ(SettingsStore(where, nullptr).load(), changed);

    // Whole replacement: a later save leaves nothing of the earlier.
    EXPECT_TRUE(store.save(Settings{}));
    EXPECT_EQ(SettingsStore(where, nullptr).load(), Settings{});

    // Settings that would not read back are not saved.
    Settings reserved;
    reserved.keys.keys[2] = {platform::key::kEscape, 0};
    Settings twice;
    twice.keys.keys[2] = {platform::key::kZ, 0};
    EXPECT_FALSE(store.save(reserved));
    EXPECT_FALSE(store.save(twice));
    EXPECT_EQ(SettingsStore(where, nullptr).load(), Settings{});
    EXPECT_EQ(log.text(), "");
    EXPECT_FALSE(SettingsStore("", nullptr).save(changed)) << "nowhere to save";
}

TEST(SettingsStore, FallsBackToTheDefaults) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
        bool saves;
    };
    const Case cases[] = {
        {"damaged", "tessellux settings 1\nmusic-volume loud\n",
         R"(tessellux: settings\.txt was damaged; kept it as settings\.txt\.damaged-\d{8}-\d{6} and went back to the default settings\n)",
         true},
        {"newer", "tessellux settings 3\nmusic-volume 11\n",
         "tessellux: settings\\.txt is from a newer version of the game; left it as it is, and this run's settings "
         "are not saved\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write("settings.txt", c.text);
        Log log;
        SettingsStore store(folderOf(folder.path()), log.file());
        EXPECT_EQ(store.load(), Settings{});
        Settings quiet;
        quiet.musicVolume = 0;
        EXPECT_EQ(store.save(quiet), c.saves);
        EXPECT_EQ(store.save(quiet), c.saves);
        EXPECT_TRUE(std::regex_match(log.text(), std::regex(c.message))) << log.text();
        if (c.saves) {
            EXPECT_EQ(SettingsStore(folderOf(folder.path()), nullptr).load(), quiet);
        } else {
            EXPECT_EQ(contentOf(folder.path() / "settings.txt"), c.text);
        }
    }
}
