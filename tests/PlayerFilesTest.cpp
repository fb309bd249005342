// The player's files on disk: records.txt and settings.txt kept through
// damage, newer versions, folders that cannot be written, a program killed
// while writing, games running at once, and another game holding the locks
// while this one plays and closes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FieldData.h"
#include "OtherGame.h"
#include "StorePrinters.h"
#include "TempFolder.h"
#include "platform/ScanCodes.h"
#include "platform/headless/Headless.h"
#include "shell/Shell.h"
#include "store/PendingGames.h"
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
    const std::string newer = "tessellux records 3\nbest-distance 40\n";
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

TEST(SettingsStore, AGameKeyBoundToAReservedKeyFallsBackWithAWord) {
    TempFolder folder;
    const std::string text = "tessellux settings 1\nmusic-volume 35\nkeys drop 17 0\n";
    folder.write("settings.txt", text);
    Log log;
    SettingsStore store(folderOf(folder.path()), log.file());
    Settings expected;
    expected.musicVolume = 35;
    EXPECT_EQ(store.load(), expected);
    EXPECT_EQ(log.text(), "tessellux: settings.txt binds a key the game keeps for itself to drop; drop back on the "
                          "default keys, every other setting kept\n");
    EXPECT_EQ(contentOf(folder.path() / "settings.txt"), text) << "kept, not set aside";
    EXPECT_TRUE(namesIn(folder.path(), "settings.txt.damaged").empty());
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

// Saving off the frames, with another game holding the files' locks: every
// turn of the shell returns while the other game holds them, and the save
// lands, merged with the other game's, once it lets go; a program closed
// meanwhile keeps its game aside, and the next start counts it exactly once.

namespace {

using tessellux_test::GameDataRoot;
using tessellux_test::OtherGame;

constexpr int kFrames = 6000;

// Z now and then (it starts games and leaves the end screens) and pieces
// pushed left and dropped, so that games end quickly by overflowing.
class Keys final : public platform::KeySource {
public:
    bool nextFrame(platform::KeyboardState& keys) override {
        if (frame_ == kFrames) return false;
        keys = {};
        if (frame_ % 97 == 3) keys[platform::key::kZ] = 1;
        if (frame_ % 40 < 6) keys[platform::key::kLeft] = 1;
        if (frame_ % 40 > 30) keys[platform::key::kDown] = 1;
        ++frame_;
        return true;
    }

private:
    int frame_ = 0;
};

// What the other game has written to the records: `games` games of 100
// frames each, the best 20.
Records othersRecords(std::uint64_t games) {
    Records records;
    records.bestDistance = 20;
    records.gamesPlayed = games;
    records.framesPlayed = 100 * games;
    return records;
}

// The game this run added to `before`, as `after` shows it (its distance
// only where it beat the best).
GameResult gameBetween(const Records& before, const Records& after) {
    return GameResult{.distance = after.bestDistance,
                      .cleared = after.gamesCleared > before.gamesCleared,
                      .frames = after.framesPlayed - before.framesPlayed,
                      .recording = {},
                      .gameInRecording = 0};
}

// `records` without the best game's recording, which the tests leave aside.
Records countsOf(Records records) {
    records.bestRecording.clear();
    records.bestRecordingGame = 0;
    return records;
}

platform::KeyPress key(int code) { return {.key = static_cast<std::uint8_t>(code)}; }

// A shell on the test data playing the keys above on `folder`.
struct ShellOnFolder {
    /// `seed` names the run's recording too: runs started in one second
    /// need seeds of their own.
    explicit ShellOnFolder(const fs::path& folder, std::uint64_t seed,
                           std::chrono::milliseconds savingWait = std::chrono::milliseconds(2000)) {
        platform::headless::reset({.seed = seed, .keys = &keys, .record = false});
        ShellOptions options;
        options.folder = folder.string() + "/";
        options.log = log;
        options.savingWait = savingWait;
        shell = std::make_unique<Shell>(options);
    }
    ~ShellOnFolder() {
        shell.reset();
        std::fclose(log);
    }
    /// Turns until a game has ended and the title is back.
    bool playOneGame() {
        const std::uint64_t before = shell->records().gamesPlayed;
        while (shell->records().gamesPlayed == before || shell->program().scene() != Scene::Title) {
            if (!shell->turn()) return false;
        }
        return true;
    }
    std::string said() const {
        std::fflush(log);
        std::rewind(log);
        std::string text;
        for (int c = std::fgetc(log); c != EOF; c = std::fgetc(log)) text += static_cast<char>(c);
        return text;
    }

    GameDataRoot root;
    Keys keys;
    std::FILE* log = std::tmpfile();
    std::unique_ptr<Shell> shell;
};

void writeRecords(const fs::path& folder, const Records& records) {
    std::ofstream(folder / "records.txt", std::ios::binary) << formatRecords(records);
}

}  // namespace

TEST(Saving, FramesGoOnWhileAnotherGameHoldsTheLocksAndTheSaveLandsMerged) {
    TempFolder folder;
    const fs::path records = folder.path() / "records.txt";
    writeRecords(folder.path(), othersRecords(3));
    OtherGame other({(folder.path() / "records.txt.lock").string(), (folder.path() / "settings.txt.lock").string()});
    ASSERT_TRUE(other.started());

    // Closing waits as long as it takes here: the save must land.
    ShellOnFolder run(folder.path(), 1, std::chrono::minutes(5));
    ASSERT_TRUE(run.shell->start());
    ASSERT_TRUE(run.playOneGame());
    const Records ours = run.shell->records();
    EXPECT_EQ(ours.gamesPlayed, 4u) << "the game counts at once on the screens";
    // The settings screen, left with the music a step down, saves.
    for (const int code : {platform::key::kS, platform::key::kLeft, platform::key::kEscape}) {
        platform::headless::pressKey(key(code));
        ASSERT_TRUE(run.shell->turn());
    }
    while (run.shell->mode() != Shell::Mode::Playing) ASSERT_TRUE(run.shell->turn());
    for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(run.shell->turn());

    // Every turn above returned while the other game held both locks, and
    // nothing was written under them.
    EXPECT_TRUE(other.holds());
    EXPECT_EQ(recordsIn(records), othersRecords(3));
    EXPECT_FALSE(fs::exists(folder.path() / "settings.txt"));

    // The other game adds a game of its own before it lets go.
    writeRecords(folder.path(), othersRecords(4));
    other.release();
    run.shell->finish();
    const Records saved = recordsIn(records);
    EXPECT_EQ(countsOf(saved), countsOf(withGame(othersRecords(4), gameBetween(othersRecords(3), ours))));
    EXPECT_EQ(SettingsStore(folder.path().string() + "/", nullptr).load().musicVolume, 90);
    EXPECT_TRUE(namesIn(folder.path(), "records.txt.pending-").empty());
    EXPECT_EQ(run.said(), "");
}

TEST(Saving, AGameClosedWhileAnotherHoldsTheLockCountsOnceAtTheNextStart) {
    TempFolder folder;
    const fs::path records = folder.path() / "records.txt";
    writeRecords(folder.path(), othersRecords(3));
    OtherGame other({(folder.path() / "records.txt.lock").string()});
    ASSERT_TRUE(other.started());

    GameResult ours;
    {
        ShellOnFolder run(folder.path(), 1);
        ASSERT_TRUE(run.shell->start());
        ASSERT_TRUE(run.playOneGame());
        ours = gameBetween(othersRecords(3), run.shell->records());
        run.shell->finish();
        EXPECT_TRUE(other.holds()) << "closing did not wait for the other game";
        EXPECT_NE(run.said().find("kept 1 game in records.txt.pending-"), std::string::npos) << run.said();
    }
    EXPECT_EQ(recordsIn(records), othersRecords(3));
    EXPECT_EQ(namesIn(folder.path(), "records.txt.pending-").size(), 1u);

    writeRecords(folder.path(), othersRecords(4));
    other.release();

    // The next start shows the game kept aside and adds it to the file;
    // the start after it finds it counted once.
    const Records expected = countsOf(withGame(othersRecords(4), ours));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ShellOnFolder next(folder.path(), 1 + start);
        ASSERT_TRUE(next.shell->start());
        EXPECT_EQ(countsOf(next.shell->records()), expected);
        next.shell->finish();
        EXPECT_EQ(countsOf(recordsIn(records)), expected);
        EXPECT_TRUE(namesIn(folder.path(), "records.txt.pending-").empty());
        EXPECT_EQ(next.said(), "");
    }
}

TEST(RecordsStore, AddsEachPendingGameOnceWhereverAProgramStopped) {
    // The pending file of session "s1", as a program closed while another
    // game held the lock leaves it.
    const std::vector<PendingGame> pending = {{1, gameOf(30, 100)}, {2, gameOf(10, 50, true)}};
    Records both = withGame(withGame(recordsOfGames(20, 3, 300), pending[0].result), pending[1].result);
    struct Case {
        const char* name;
        Records before;        // what records.txt holds
        std::uint64_t counted;  // its note of s1's games (0: none)
    };
    const Case cases[] = {
        {"none counted yet", recordsOfGames(20, 3, 300), 0},
        {"the first counted: its update landed as the program closed",
         withGame(recordsOfGames(20, 3, 300), pending[0].result), 1},
        {"both counted: a program stopped before removing the file", both, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        RecordsFile file{c.before, {}};
        if (c.counted > 0) file.counted["s1"] = c.counted;
        folder.write("records.txt", formatRecordsFile(file));
        folder.write(pendingFileName("s1"), formatPending(pending));
        Log log;
        EXPECT_EQ(RecordsStore(folderOf(folder.path()), log.file()).load(), both);
        EXPECT_EQ(recordsIn(folder.path() / "records.txt"), both);
        EXPECT_TRUE(namesIn(folder.path(), "records.txt.pending-").empty());

        // A program that stops between writing the records and removing the
        // pending file leaves it behind: it counts nothing more.
        const std::string written = contentOf(folder.path() / "records.txt");
        folder.write(pendingFileName("s1"), formatPending(pending));
        EXPECT_EQ(RecordsStore(folderOf(folder.path()), log.file()).load(), both);
        EXPECT_EQ(contentOf(folder.path() / "records.txt"), written);
        EXPECT_TRUE(namesIn(folder.path(), "records.txt.pending-").empty());

        // Once the file is gone, the next update drops the session's note.
        RecordsStore next(folderOf(folder.path()), log.file());
        next.load();
        EXPECT_EQ(next.add(gameOf(5, 10)), withGame(both, gameOf(5, 10)));
        ParseError error = ParseError::None;
        const std::optional<RecordsFile> after = parseRecordsFile(contentOf(folder.path() / "records.txt"), error);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->counted.count("s1"), 0u);
        EXPECT_EQ(log.text(), "");
    }
}

// A records file of version 1 (no games given up) reads as it is and is
// written as version 2 with the next game; pending games of either version
// count with how they ended.
TEST(RecordsStore, AVersion1FileIsReadAndWrittenAsVersion2) {
    const std::string v1 = "tessellux records 1\nbest-distance 120\nfastest-clear-frames 0\ngames-played 3\n"
                           "games-cleared 0\nframes-played 3000\nbest-recording run.keys 2\n";
    Records before = recordsOfGames(120, 3, 3000);
    before.bestRecording = "run.keys";
    before.bestRecordingGame = 2;
    GameResult givenUp = gameOf(300, 700);
    givenUp.givenUp = true;

    TempFolder folder;
    folder.write("records.txt", v1);
    Log log;
    RecordsStore store(folderOf(folder.path()), log.file());
    EXPECT_EQ(store.load(), before);
    EXPECT_EQ(contentOf(folder.path() / "records.txt"), v1) << "nothing to write until a game ends";
    const Records after = withGame(before, givenUp);
    EXPECT_EQ(after.gamesGivenUp, 1u);
    EXPECT_EQ(store.add(givenUp), after);
    EXPECT_EQ(recordsIn(folder.path() / "records.txt"), after);
    const std::string written = contentOf(folder.path() / "records.txt");
    EXPECT_TRUE(written.starts_with("tessellux records 2\n")) << written;
    EXPECT_NE(written.find("\ngames-given-up 1\n"), std::string::npos) << written;

    TempFolder pending;
    pending.write("records.txt", v1);
    pending.write(pendingFileName("old"), "tessellux pending-games 1\ngame 1 200 1 500 0\n");
    pending.write(pendingFileName("new"), formatPending({{1, givenUp}}));
    const Records both = withGame(withGame(before, givenUp), gameOf(200, 500, true));
    EXPECT_EQ(RecordsStore(folderOf(pending.path()), log.file()).load(), both);
    EXPECT_EQ(recordsIn(pending.path() / "records.txt"), both);
    EXPECT_EQ(both.gamesGivenUp, 1u);
    EXPECT_EQ(both.gamesCleared, 1u);
    EXPECT_EQ(log.text(), "");
}

TEST(RecordsStore, SetsAsideADamagedPendingFileAndLeavesANewerOne) {
    TempFolder folder;
    folder.write("records.txt", formatRecords(recordsOfGames(20, 3, 300)));
    folder.write(pendingFileName("damaged"), "tessellux pending-games 1\ngame 1 x\n");
    folder.write(pendingFileName("newer"), "tessellux pending-games 3\ngame 1 10 0 100 0\n");
    folder.write(pendingFileName("good"), formatPending({{1, gameOf(10, 100)}}));
    Log log;
    RecordsStore store(folderOf(folder.path()), log.file());
    const Records expected = withGame(recordsOfGames(20, 3, 300), gameOf(10, 100));
    EXPECT_EQ(store.load(), expected);
    EXPECT_EQ(recordsIn(folder.path() / "records.txt"), expected);
    EXPECT_FALSE(fs::exists(folder.path() / pendingFileName("good"))) << "added, then removed";
    EXPECT_FALSE(fs::exists(folder.path() / pendingFileName("damaged")));
    EXPECT_TRUE(fs::exists(folder.path() / pendingFileName("newer"))) << "left for the version that wrote it";
    const std::vector<std::string> aside = namesIn(folder.path(), pendingFileName("damaged") + ".damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(log.text(), "tessellux: " + pendingFileName("damaged") + " was damaged; kept it as " + aside[0] + "\n");
}
