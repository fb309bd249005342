// The texts of the player's files: records.txt and settings.txt, read and
// written.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "StorePrinters.h"
#include "platform/ScanCodes.h"
#include "store/PlayerText.h"
#include "store/Records.h"
#include "store/Settings.h"

namespace {

// Each first line ends in its newline, because the parsers refuse a first line without one.
// formatRecords writes version 2 while parseRecords takes versions 1 and 2, so both are kept here.
// A raised version has to be changed here and in the "newer" cases below, which use the next
// number up.
constexpr const char* kRecordsHeader = "tessellux records 2\n";
constexpr const char* kRecordsVersion1Header = "tessellux records 1\n";
constexpr const char* kSettingsHeader = "tessellux settings 1\n";

/// What a text should read as: a value, or the error.
template <class Value>
struct ReadCase {
    const char* name;
    std::string text;
    ParseError error;
    // Left out in the rows that expect an error: expectReads compares it only when the parser
    // returned a value.
    Value value{};
};

// The pointer type names exactly two parameters, and that is how passing parseSettings picks its
// two-parameter overload over the one that also takes a KeysFallback. Value is worked out from the
// case, so a table of one type can't be run through the other's parser.
template <class Value>
void expectReads(const ReadCase<Value>& c, std::optional<Value> (*parse)(std::string_view, ParseError&)) {
    SCOPED_TRACE(c.name);
    // Starts at None so that a parser which fails without setting the error is caught. The
    // opposite slip, succeeding without clearing an old error, is caught by the tests that start
    // from Damaged.
    ParseError error = ParseError::None;
    const std::optional<Value> read = parse(c.text, error);
    EXPECT_EQ(error, c.error);
    // A value comes back exactly when the error is None: Newer and Damaged both give an empty
    // optional, never a half-read value.
    EXPECT_EQ(read.has_value(), c.error == ParseError::None);
    // EXPECT_EQ goes on after a failure, so an empty optional can still reach this point and must
    // not be dereferenced.
    if (read) {
        EXPECT_EQ(*read, c.value);
    }
}

// Fields that aren't parameters keep their defaults. The default arguments, an empty name and game
// 0, are the pair that stands for no best recording; formatRecords then writes no line for it.
Records recordsOf(int distance, std::uint64_t played, std::string recording = "", int game = 0) {
    Records records;
    records.bestDistance = distance;
    records.gamesPlayed = played;
    records.bestRecording = std::move(recording);
    records.bestRecordingGame = game;
    return records;
}

// The numbers are nonzero and differ from each other, so a field dropped or swapped with another
// shows up when the text is read back. Several sit at their limits: 999 is the greatest distance
// the parser takes, 18446744073709551615 the greatest 64-bit count and 2147483647 the greatest
// game number. The name holds blanks, which the parser must not take for the end of the name.
Records everyRecordSet() {
    Records records;
    records.bestDistance = 999;
    records.fastestClearFrames = 12'345;
    records.gamesPlayed = 18'446'744'073'709'551'615u;
    records.gamesCleared = 7;
    records.gamesGivenUp = 11;
    records.framesPlayed = 1'000'000'007;
    records.bestRecording = "2026-12-15 20.33.57 run.keys";
    records.bestRecordingGame = 2'147'483'647;
    return records;
}

// Starts from the default settings and replaces only the game keys named, so the others keep their
// default keys. Each pair is the two slots of one game key, with 0 for an empty slot.
Settings settingsWithKeys(std::initializer_list<std::pair<platform::GameKey, std::array<std::uint8_t, 2>>> keys) {
    Settings settings;
    for (const auto& [action, slots] : keys) settings.keys.keys[static_cast<std::size_t>(action)] = slots;
    return settings;
}

Settings everySettingChanged() {
    Settings settings;
    settings.musicVolume = 0;
    settings.effectsVolume = 37;
    settings.fullscreen = true;
    settings.classic = true;
    // The rows stand in the order of GameKey's values, as the array is indexed by them. No scan
    // code may appear twice, since parseSettings refuses a key bound to two game keys. The row {0,
    // 32} checks that an empty first slot stays first and isn't closed up.
    settings.keys.keys = {{{30, 0}, {0, 32}, {75, 203}, {77, 205}, {208, 57}}};
    return settings;
}

// A records text of exactly `size` bytes: the first line, then lines of an
// unknown name.
std::string recordsTextOfSize(std::size_t size) {
    // For 65536 bytes: the first line takes 20, then 6551 lines of 10 bytes bring the text to
    // 65530, and the last 6 are "y zzz" with its newline. The repeated x lines also rely on
    // unknown names being exempt from the rule against naming a thing twice.
    std::string text = kRecordsHeader;
    while (text.size() + 10 <= size) text += "x 1234567\n";
    // The filler line spends 3 bytes on "y ", and the newline, so the gap must be 0 or at least 3;
    // with 1 or 2 the unsigned subtraction would wrap round. The sizes used here leave gaps of 6
    // and 7.
    if (text.size() < size) text += "y " + std::string(size - text.size() - 3, 'z') + '\n';
    return text;
}

}  // namespace

// The expected text is spelled out in full because reading back can't notice a name that was
// changed in the writer and the parser alike, though players' existing files would no longer read
// the same. In the best-recording line the game number comes last, so the name before it may hold
// blanks.
TEST(RecordsText, IsWrittenLineByLine) {
    EXPECT_EQ(formatRecords(everyRecordSet()),
              "tessellux records 2\n"
              "best-distance 999\n"
              "fastest-clear-frames 12345\n"
              "games-played 18446744073709551615\n"
              "games-cleared 7\n"
              "frames-played 1000000007\n"
              "best-recording 2026-12-15 20.33.57 run.keys 2147483647\n"
              "games-given-up 11\n");
    // No best game, no line for it; the lines of version 1 stand where they stood.
    EXPECT_EQ(formatRecords(Records{}), std::string(kRecordsHeader) +
                                            "best-distance 0\nfastest-clear-frames 0\ngames-played 0\n"
                                            "games-cleared 0\nframes-played 0\ngames-given-up 0\n");
}

TEST(RecordsText, EveryFieldReadsBack) {
    // The three cover no recording line at all, fields at their limits, and the shortest recording
    // name with the lowest game number.
    for (const Records& records : {Records{}, everyRecordSet(), recordsOf(5, 1, "a", 1)}) {
        // Starts at Damaged, so the check for None below passes only if the parser sets the error
        // on success too.
        ParseError error = ParseError::Damaged;
        // An optional without a value is unequal to any Records, so a failed read fails here
        // without being dereferenced.
        EXPECT_EQ(parseRecords(formatRecords(records), error), records);
        EXPECT_EQ(error, ParseError::None);
    }
}

TEST(RecordsText, WritesOnlyWhatReadsBack) {
    // Out of range values and a best game without a good name are written
    // so that the file stays readable.
    struct Case {
        Records written;
        Records read;
    };
    // The distance is brought into 0 to 999 on writing: 1000 becomes 999 and -3 becomes 0, where
    // parseRecords would refuse either number. The name and the game number stand or fall
    // together: a bad name drops a good number, and game 0 drops a good name.
    const Case cases[] = {
        {recordsOf(1000, 1), recordsOf(999, 1)},
        {recordsOf(-3, 1), recordsOf(0, 1)},
        {recordsOf(5, 1, "../up.keys", 1), recordsOf(5, 1)},
        {recordsOf(5, 1, "run.keys", 0), recordsOf(5, 1)},
    };
    for (const Case& c : cases) {
        ParseError error = ParseError::Damaged;
        EXPECT_EQ(parseRecords(formatRecords(c.written), error), c.read);
    }
}

TEST(RecordsText, Reads) {
    const std::string h = kRecordsHeader;
    const std::string v1 = kRecordsVersion1Header;
    Records givenUp = recordsOf(12, 3);
    givenUp.gamesGivenUp = 2;
    // A newer version is reported from the first line alone, so the unreadable bytes after
    // "records 3" don't turn Newer into Damaged. A version too large to hold counts as damage, not
    // as newer. Each line needs its newline: "games-played 12" cut short could have been a longer
    // number. Texts with NUL bytes inside are built with an explicit length, since a plain literal
    // would end at the first NUL.
    const ReadCase<Records> cases[] = {
        {"games given up", h + "best-distance 12\ngames-played 3\ngames-given-up 2\n", ParseError::None, givenUp},
        {"version 1: none given up", v1 + "best-distance 12\ngames-played 3\n", ParseError::None, recordsOf(12, 3)},
        {"version 1 with every line", v1 + "best-distance 12\nfastest-clear-frames 0\ngames-played 3\n"
         "games-cleared 0\nframes-played 0\nbest-recording run.keys 2\n", ParseError::None,
         recordsOf(12, 3, "run.keys", 2)},
        {"version 1 damaged", v1 + "games-played many\n", ParseError::Damaged},
        {"games given up named twice", h + "games-given-up 1\ngames-given-up 1\n", ParseError::Damaged},
        {"first line alone", h, ParseError::None, Records{}},
        {"missing names keep their zeros", h + "best-distance 12\ngames-played 3\n", ParseError::None, recordsOf(12, 3)},
        {"CRLF", "tessellux records 2\r\nbest-distance 12\r\ngames-played 3\r\n", ParseError::None, recordsOf(12, 3)},
        {"blank lines", h + "\nbest-distance 12\n\r\n", ParseError::None, recordsOf(12, 0)},
        {"unknown names are passed over", h + "longest-chain 40 blocks\nbest-distance 12\n", ParseError::None,
         recordsOf(12, 0)},
        {"leading zeros", h + "best-distance 0012\n", ParseError::None, recordsOf(12, 0)},
        {"best recording with blanks", h + "best-recording my run.keys 3\n", ParseError::None,
         recordsOf(0, 0, "my run.keys", 3)},
        {"best recording not ASCII", h + "best-recording r\xC3\xA9sum\xC3\xA9.keys 1\n", ParseError::None,
         recordsOf(0, 0, "r\xC3\xA9sum\xC3\xA9.keys", 1)},
        {"newer", "tessellux records 3\nbest-distance 5000\n\x01\x02", ParseError::Newer},
        {"newer CRLF", "tessellux records 10\r\n", ParseError::Newer},
        {"empty", "", ParseError::Damaged},
        {"no first line", "best-distance 12\n", ParseError::Damaged},
        {"settings' first line", kSettingsHeader, ParseError::Damaged},
        {"another game", "tetris records 1\n", ParseError::Damaged},
        {"version 0", "tessellux records 0\n", ParseError::Damaged},
        {"version not a number", "tessellux records one\n", ParseError::Damaged},
        {"huge version", "tessellux records 99999999999999999999\n", ParseError::Damaged},
        {"first line cut short", "tessellux records 2", ParseError::Damaged},
        {"last line cut short", h + "games-played 12", ParseError::Damaged},
        {"distance out of range", h + "best-distance 1000\n", ParseError::Damaged},
        {"count too large", h + "games-played 18446744073709551616\n", ParseError::Damaged},
        {"huge count", h + "frames-played " + std::string(5000, '9') + "\n", ParseError::Damaged},
        {"negative", h + "games-played -1\n", ParseError::Damaged},
        {"plus sign", h + "games-played +1\n", ParseError::Damaged},
        {"not a number", h + "games-played many\n", ParseError::Damaged},
        {"trailing blank", h + "games-played 1 \n", ParseError::Damaged},
        {"two blanks", h + "games-played  1\n", ParseError::Damaged},
        {"no value", h + "games-played\n", ParseError::Damaged},
        {"named twice", h + "games-played 1\ngames-played 2\n", ParseError::Damaged},
        {"bad name", h + "Games-Played 1\n", ParseError::Damaged},
        {"stray carriage return", h + "games-played 1\r2\n", ParseError::Damaged},
        {"NUL", h + std::string("games-played 1\0\n", 17), ParseError::Damaged},
        {"binary", "\x7f" "ELF\x02\x01\x01\0\0\0\n\n\xff\xfe", ParseError::Damaged},
        {"UTF-16", std::string("t\0e\0s\0s\0\n\0", 10), ParseError::Damaged},
        {"recording in a folder", h + "best-recording a/b.keys 1\n", ParseError::Damaged},
        {"recording in a Windows folder", h + "best-recording a\\b.keys 1\n", ParseError::Damaged},
        {"recording going up", h + "best-recording ..keys 1\n", ParseError::Damaged},
        {"recording on a drive", h + "best-recording c:run.keys 1\n", ParseError::Damaged},
        {"recording with a tab", h + "best-recording a\tb.keys 1\n", ParseError::Damaged},
        {"recording without its game", h + "best-recording run.keys\n", ParseError::Damaged},
        {"recording's game 0", h + "best-recording run.keys 0\n", ParseError::Damaged},
        {"recording's game too large", h + "best-recording run.keys 2147483648\n", ParseError::Damaged},
        {"recording name too long", h + "best-recording " + std::string(256, 'r') + " 1\n", ParseError::Damaged},
    };
    for (const ReadCase<Records>& c : cases) expectReads(c, parseRecords);
}

// The limit is inclusive. Both texts are made of lines the parser passes over, so the one extra
// byte is the only reason for the second to be refused.
TEST(RecordsText, ReadsUpTo64KiB) {
    const ReadCase<Records> cases[] = {
        {"64 KiB", recordsTextOfSize(store::kLargestPlayerText), ParseError::None, Records{}},
        {"a byte more", recordsTextOfSize(store::kLargestPlayerText + 1), ParseError::Damaged},
    };
    for (const ReadCase<Records>& c : cases) {
        // Checks the helper before the parser: 65536 leaves 0 when divided by 1024 and 65537
        // leaves 1. ASSERT ends the test on a mismatch, so a text of the wrong size is never
        // judged.
        ASSERT_EQ(c.text.size() % 1024, c.error == ParseError::None ? 0u : 1u);
        expectReads(c, parseRecords);
    }
}

TEST(RecordingName, IsAPlainFileName) {
    // A single leading dot, blanks inside and UTF-8 bytes above 127 are accepted; the name needs
    // no particular ending.
    for (const char* good : {"run.keys", "a", "my run 2.keys", ".keys", "r\xC3\xA9sum\xC3\xA9"}) {
        EXPECT_TRUE(isPlainFileName(good)) << good;
    }
    // Two dots in a row are refused wherever they stand, so "a..b" fails although it names no
    // parent folder. Blanks are refused only at the ends, and control characters, 0x7F among them,
    // anywhere.
    for (const char* bad : {"", ".", "..", "a/b", "/abs", "a\\b", "c:x", "a..b", " lead", "trail ", "a\nb", "a\x7f"}) {
        EXPECT_FALSE(isPlainFileName(bad)) << bad;
    }
    // The length is counted in bytes, with 255 the last one accepted. The 256-byte name among the
    // records cases is refused by the same limit.
    EXPECT_TRUE(isPlainFileName(std::string(255, 'r')));
    EXPECT_FALSE(isPlainFileName(std::string(256, 'r')));
}

TEST(RecordsWithGame, TakesOnlyAGoodRecordingName) {
    struct Case {
        const char* recording;
        int game;
        const char* taken;
        int takenGame;
    };
    // A bad name or game 0 clears both fields, keeping the rule that a name and its game number
    // are held together or not at all.
    const Case cases[] = {{"run.keys", 2, "run.keys", 2}, {"../run.keys", 1, "", 0}, {"run.keys", 0, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recording);
        const GameResult game{.distance = 10, .cleared = false, .frames = 60, .recording = c.recording,
                              .gameInRecording = c.game};
        // Starting from empty records, a game of distance 10 is sure to be the best, so an empty
        // recording afterwards can only come from its name or number.
        const Records after = withGame(Records{}, game);
        EXPECT_EQ(after.bestRecording, c.taken);
        EXPECT_EQ(after.bestRecordingGame, c.takenGame);
        // The distance counts even when the recording is turned down: an unusable name costs the
        // player the replay, not the record.
        EXPECT_EQ(after.bestDistance, 10);
    }
}

// The best game's recording is the one W watches: a game takes it over by
// going further, or as far and clearing sooner, or, while no game's recording
// is held, by going as far as the best (so a first game that ends at
// distance 0 can be watched).
TEST(RecordsWithGame, TheBestRecordingGoesToTheBestGame) {
    Records held;
    held.bestDistance = 50;
    held.fastestClearFrames = 0;
    held.bestRecording = "old.keys";
    held.bestRecordingGame = 1;
    // Has a best distance but no recording, the state left behind when the best game's recording
    // couldn't be taken.
    Records unrecorded;
    unrecorded.bestDistance = 50;
    Records cleared = held;
    cleared.bestDistance = 400;
    cleared.fastestClearFrames = 9000;
    struct Case {
        const char* name;
        Records before;
        int distance;
        bool cleared;
        std::uint64_t frames;
        const char* kept;
    };
    // With a best of 50, going 51 takes the recording over and going 50 doesn't. Between games
    // that cleared at distance 400, the frames decide: 8999 beats the held 9000 and 9001 doesn't.
    // In the second row the name stays empty, because a game of distance 10 must not be shown as
    // the best one of 50.
    const Case cases[] = {
        {"first game, distance 0", Records{}, 0, false, 600, "new.keys"},
        {"first recorded, not the furthest", unrecorded, 10, false, 600, ""},
        {"further", held, 51, false, 600, "new.keys"},
        {"as far", held, 50, false, 600, "old.keys"},
        {"shorter", held, 10, false, 600, "old.keys"},
        {"cleared sooner", cleared, 400, true, 8999, "new.keys"},
        {"cleared later", cleared, 400, true, 9001, "old.keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameResult game{.distance = c.distance, .cleared = c.cleared, .frames = c.frames,
                              .recording = "new.keys", .gameInRecording = 3};
        EXPECT_EQ(withGame(c.before, game).bestRecording, c.kept);
    }
}

// A game given up counts as played, and its time as time played, and
// nothing else: however far it went, it sets no best and holds no
// recording, not even the first game's.
TEST(RecordsWithGame, AGameGivenUpCountsAsPlayedAndSetsNoBest) {
    Records held = recordsOf(50, 4, "old.keys", 1);
    held.framesPlayed = 1000;
    held.fastestClearFrames = 900;
    held.gamesCleared = 1;
    // Apart from being given up, this game would take the best: 400 is further than the 50 held,
    // and its recording has a good name and number. So givenUp alone must hold it back.
    const GameResult game{.distance = 400, .cleared = false, .frames = 600, .recording = "new.keys",
                          .gameInRecording = 2, .givenUp = true};
    for (const Records& before : {Records{}, held}) {
        SCOPED_TRACE(before.gamesPlayed);
        EXPECT_FALSE(isNewBest(before, game));
        // Comparing whole records against a copy with three fields raised also catches a change to
        // any other field. From the held records, games played go from 4 to 5, games given up from
        // 0 to 1 and frames played from 1000 to 1600.
        Records expected = before;
        expected.gamesPlayed += 1;
        expected.gamesGivenUp += 1;
        expected.framesPlayed += 600;
        EXPECT_EQ(withGame(before, game), expected);
    }
}

// Fixes the default settings as well as the layout. The default keys matter to the cases below: a
// game key the file doesn't name still holds its default, 44 for turn-left or 208 for drop, and
// can clash with a key the file does name.
TEST(SettingsText, IsWrittenLineByLine) {
    EXPECT_EQ(formatSettings(Settings{}),
              "tessellux settings 1\n"
              "music-volume 100\n"
              "effects-volume 100\n"
              "fullscreen off\n"
              "classic off\n"
              "keys turn-left 44 0\n"
              "keys turn-right 45 0\n"
              "keys left 203 0\n"
              "keys right 205 0\n"
              "keys drop 208 0\n");
}

TEST(SettingsText, EverySettingReadsBack) {
    for (const Settings& settings : {Settings{}, everySettingChanged()}) {
        ParseError error = ParseError::Damaged;
        EXPECT_EQ(parseSettings(formatSettings(settings), error), settings);
        EXPECT_EQ(error, ParseError::None);
    }
}

TEST(SettingsText, Reads) {
    using platform::GameKey;
    const std::string h = kSettingsHeader;
    Settings quiet;
    quiet.musicVolume = 0;
    quiet.effectsVolume = 100;
    Settings fullscreen;
    fullscreen.fullscreen = true;
    // Clashes are judged on the finished bindings, defaults included. "keys left 44 0" is damaged
    // though no other line names 44, as turn-left holds it by default. "keys left 208 0" would
    // clash with drop, but the next line moves drop to 203, so the check has to wait until the
    // last line is read. Code 0 marks an empty slot and may repeat.
    const ReadCase<Settings> cases[] = {
        {"first line alone", h, ParseError::None, Settings{}},
        {"CRLF", "tessellux settings 1\r\nmusic-volume 0\r\n", ParseError::None, quiet},
        {"one setting", h + "fullscreen on\n", ParseError::None, fullscreen},
        {"unknown names", h + "language ja\nfullscreen on\n", ParseError::None, fullscreen},
        {"unknown game key", h + "keys jump 57 0\nfullscreen on\n", ParseError::None, fullscreen},
        {"one game key's keys", h + "keys left 30 75\n", ParseError::None,
         settingsWithKeys({{GameKey::Left, {30, 75}}})},
        {"a game key without keys", h + "keys drop 0 0\n", ParseError::None,
         settingsWithKeys({{GameKey::Drop, {0, 0}}})},
        {"keys moved between game keys", h + "keys left 208 0\nkeys drop 203 0\n", ParseError::None,
         settingsWithKeys({{GameKey::Left, {208, 0}}, {GameKey::Drop, {203, 0}}})},
        {"newer", "tessellux settings 2\nkeys left 1 1 1\n", ParseError::Newer},
        {"empty", "", ParseError::Damaged},
        {"records' first line", kRecordsHeader, ParseError::Damaged},
        {"volume above 100", h + "music-volume 101\n", ParseError::Damaged},
        {"negative volume", h + "effects-volume -5\n", ParseError::Damaged},
        {"yes for on", h + "fullscreen yes\n", ParseError::Damaged},
        {"ON", h + "classic ON\n", ParseError::Damaged},
        {"named twice", h + "classic on\nclassic on\n", ParseError::Damaged},
        {"game key named twice", h + "keys left 30 0\nkeys left 31 0\n", ParseError::Damaged},
        {"a key bound to two game keys", h + "keys left 44 0\n", ParseError::Damaged},
        {"a key in both slots", h + "keys left 30 30\n", ParseError::Damaged},
        {"code above 255", h + "keys left 256 0\n", ParseError::Damaged},
        {"one code", h + "keys left 30\n", ParseError::Damaged},
        {"three codes", h + "keys left 30 0 0\n", ParseError::Damaged},
        {"no codes", h + "keys left\n", ParseError::Damaged},
        {"code not a number", h + "keys left A 0\n", ParseError::Damaged},
        {"cut short", h + "music-volume 5", ParseError::Damaged},
        {"binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", ParseError::Damaged},
    };
    for (const ReadCase<Settings>& c : cases) expectReads(c, parseSettings);
}

// A game key bound to a key the game keeps for itself (one reserved after
// the file was written, say) gets its default keys back, alone: the other
// settings and game keys stay as the file has them. Only where a default
// key taken back is bound to another game key do all the game keys.
TEST(SettingsText, AGameKeyBoundToAReservedKeyFallsBackAlone) {
    using platform::GameKey;
    const std::string h = kSettingsHeader;
    // KeysFallback's actions is a set of bits, one per game key, at the place given by the
    // GameKey's value; a case with two game keys joins their bits with |.
    const auto bit = [](GameKey action) { return 1u << static_cast<unsigned>(action); };
    Settings quiet;
    quiet.musicVolume = 35;
    Settings fullscreen;
    fullscreen.fullscreen = true;
    Settings twoKept = settingsWithKeys({{GameKey::TurnLeft, {30, 0}}});
    twoKept.classic = true;
    Settings softEffects;
    softEffects.effectsVolume = 20;
    struct Case {
        const char* name;
        std::string text;
        Settings settings;
        KeysFallback fallback;
    };
    // In the fourth case turn-left is bound to the reserved 25 and should get 44 back, but the
    // file gives 44 to drop. So the game keys all return to their defaults and allKeys is set,
    // while actions still names only turn-left, the one that caused it. The effects volume of 20
    // stays as the file has it.
    const Case cases[] = {
        {"Escape", h + "music-volume 35\nkeys left 1 0\n", quiet, {bit(GameKey::Left), false}},
        {"P in the second slot", h + "keys right 205 25\nfullscreen on\n", fullscreen, {bit(GameKey::Right), false}},
        {"two game keys, a third kept", h + "keys turn-left 30 0\nkeys left 16 17\nclassic on\nkeys drop 50 0\n",
         twoKept, {bit(GameKey::Left) | bit(GameKey::Drop), false}},
        {"the default key bound to another game key, later in the file",
         h + "effects-volume 20\nkeys turn-left 25 0\nkeys drop 44 0\n", softEffects, {bit(GameKey::TurnLeft), true}},
        {"no reserved key", h + "keys turn-left 30 0\n", settingsWithKeys({{GameKey::TurnLeft, {30, 0}}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParseError error = ParseError::Damaged;
        // Starts with values no case expects, so the last row, which has no reserved key, passes
        // only if parseSettings resets the fallback itself.
        KeysFallback fallback{.actions = 99, .allKeys = true};
        EXPECT_EQ(parseSettings(c.text, error, fallback), c.settings);
        EXPECT_EQ(error, ParseError::None);
        EXPECT_EQ(fallback, c.fallback);
        // The description is empty exactly when no game key fell back, so a caller can tell from
        // the text whether there is anything to say.
        EXPECT_EQ(describeFallback(fallback).empty(), c.fallback.actions == 0);
    }
    // A line that is bad beside its reserved key is still damage.
    ParseError error = ParseError::None;
    KeysFallback fallback;
    // Code 1 alone would only cause a fallback, as the Escape case shows. The x after it must
    // still be read and refused, so finding a reserved key can't end the check of its line.
    EXPECT_FALSE(parseSettings(h + "keys left 1 x\n", error, fallback));
    EXPECT_EQ(error, ParseError::Damaged);
    // A refused text reports no fallback, even though a reserved key was met before the damage.
    EXPECT_EQ(fallback, KeysFallback{});
}
