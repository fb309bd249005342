/*
 * Turns a session's finished games into text and back, and adds them to the records without
 * counting one twice. Each session has a pending file named after it, with its games numbered from
 * 1. The records file carries, beside the records, the number of the last game counted for each
 * session. countGames compares the two, so records and counts have to be written together, as
 * formatRecordsFile does by putting them in one text.
 */
#include "store/PendingGames.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <random>

#include "store/PlayerText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

using namespace store;

namespace {

constexpr std::string_view kKind = "pending-games";
// Version 2 tells a game given up by its ending 2; version 1 knew 0 and 1.
constexpr int kVersion = 2;
constexpr int kOldestVersion = 1;
// How a game ended, on its line.
constexpr std::uint64_t kLost = 0;
constexpr std::uint64_t kCleared = 1;
constexpr std::uint64_t kGivenUp = 2;
constexpr std::string_view kGameLine = "game";
constexpr std::string_view kCountedLine = "counted";
constexpr std::string_view kPendingPrefix = "records.txt.pending-";
constexpr std::size_t kLongestSession = 64;
constexpr std::uint64_t kLargestCount = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kLargestGameNumber = std::numeric_limits<int>::max();

// Session names end up in file names and as a single word on a "counted" line, so blanks, dots,
// slashes and capitals are refused.
bool isSessionName(std::string_view name) {
    if (name.empty() || name.size() > kLongestSession) return false;
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    return true;
}

// Cuts the first blank-separated word off `rest`.
std::string_view cutWord(std::string_view& rest) {
    // Without a blank the whole text is the word and nothing is left: "3 120" gives "3" and leaves
    // "120", the next call gives "120" and leaves "". Two blanks in a row give an empty word.
    const std::size_t space = rest.find(' ');
    const std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    return word;
}

// Reads "N DISTANCE ENDING FRAMES GAME-IN-RECORDING [RECORDING]".
bool readGame(std::string_view value, PendingGame& game) {
    std::uint64_t distance = 0;
    std::uint64_t ending = kLost;
    std::uint64_t inRecording = 0;
    // The order of these reads is the order of the words, as each cutWord moves `value` on. "3 120
    // 1 5400 2 NAME" is game 3, distance 120, cleared, 5400 frames, second game of the recording
    // NAME. On a failure `game` may be partly filled.
    if (!readNumber(cutWord(value), kLargestCount, game.number) || game.number == 0 ||
        !readNumber(cutWord(value), kLargestDistance, distance) || !readNumber(cutWord(value), kGivenUp, ending) ||
        !readNumber(cutWord(value), kLargestCount, game.result.frames) ||
        !readNumber(cutWord(value), kLargestGameNumber, inRecording)) {
        return false;
    }
    // The limits passed to readNumber above keep both narrowed numbers within an int.
    game.result.distance = static_cast<int>(distance);
    game.result.cleared = ending == kCleared;
    game.result.givenUp = ending == kGivenUp;
    game.result.gameInRecording = static_cast<int>(inRecording);
    // A recording is named with its game's number in it, or not at all.
    if (inRecording == 0 ? !value.empty() : !isPlainFileName(value)) return false;
    game.result.recording = value;
    return true;
}

}  // namespace

std::string newSessionName() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
#ifdef _WIN32
    const unsigned long process = GetCurrentProcessId();
#else
    const unsigned long process = static_cast<unsigned long>(getpid());
#endif
    std::random_device device;
    const std::uint64_t random = (std::uint64_t{device()} << 32) ^ device();
    char name[kLongestSession + 1];
    // At most 16 + 1 + 16 + 1 + 16 = 50 characters, which fits the buffer. Lowercase hex digits
    // and dashes are all that isSessionName allows, so a change of format has to keep to them.
    std::snprintf(name, sizeof name, "%llx-%lx-%016llx",
                  static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::seconds>(now).count()),
                  process, static_cast<unsigned long long>(random));
    return name;
}

std::string pendingFileName(const std::string& session) { return std::string(kPendingPrefix) + session; }

std::string_view pendingSessionOf(std::string_view fileName) {
    if (!fileName.starts_with(kPendingPrefix)) return {};
    const std::string_view session = fileName.substr(kPendingPrefix.size());
    // The result is a view into `fileName` and lives no longer than its characters. Other files,
    // and pending files with an unfit session name, give an empty view.
    return isSessionName(session) ? session : std::string_view();
}

std::string formatPending(const std::vector<PendingGame>& games) {
    std::string text = firstLine(kKind, kVersion);
    for (const PendingGame& game : games) {
        // Given up wins if both flags are set, since a line holds one ending.
        const std::uint64_t ending = game.result.givenUp ? kGivenUp : game.result.cleared ? kCleared : kLost;
        std::string value = std::to_string(game.number) + ' ' +
                            std::to_string(std::clamp(game.result.distance, 0, kLargestDistance)) + ' ' +
                            std::to_string(ending) + ' ' + std::to_string(game.result.frames) + ' ';
        // Without a usable name and number the line ends in a lone "0", the one form readGame
        // accepts without a recording.
        const bool named = isPlainFileName(game.result.recording) && game.result.gameInRecording >= 1;
        value += named ? std::to_string(game.result.gameInRecording) + ' ' + game.result.recording : "0";
        addLine(text, kGameLine, value);
    }
    return text;
}

std::optional<std::vector<PendingGame>> parsePending(std::string_view text, ParseError& error) {
    PlayerTextReader reader(text, kKind, kVersion, kOldestVersion);
    std::vector<PendingGame> games;
    std::string_view name;
    std::string_view value;
    while (reader.next(name, value)) {
        if (name != kGameLine) continue;
        PendingGame game;
        // One bad line costs the whole list: the game is still appended, but the error check after
        // the loop returns nothing.
        if (!readGame(value, game)) reader.fail();
        games.push_back(std::move(game));
    }
    error = reader.error();
    if (error != ParseError::None) return std::nullopt;
    return games;
}

std::string formatRecordsFile(const RecordsFile& file) {
    std::string text = formatRecords(file.records);
    for (const auto& [session, count] : file.counted) {
        if (isSessionName(session)) addLine(text, kCountedLine, session + ' ' + std::to_string(count));
    }
    return text;
}

std::optional<RecordsFile> parseRecordsFile(std::string_view text, ParseError& error) {
    std::optional<Records> records = parseRecords(text, error);
    if (!records) return std::nullopt;
    RecordsFile file{std::move(*records), {}};
    // A second pass over the same text, because parseRecords hands back only the records. An unfit
    // "counted" line is skipped without failing the file, and of two lines for one session the
    // later one stands.
    PlayerTextReader reader(text, kRecordsKind, kRecordsVersion, kOldestRecordsVersion);
    std::string_view name;
    std::string_view value;
    while (reader.next(name, value)) {
        if (name != kCountedLine) continue;
        const std::string_view session = cutWord(value);
        std::uint64_t count = 0;
        if (isSessionName(session) && readNumber(value, kLargestCount, count)) file.counted[std::string(session)] = count;
    }
    return file;
}

void countGames(RecordsFile& file, const std::string& session, const std::vector<PendingGame>& games) {
    // Leaves before the lookup below, which would otherwise add a count of 0 for a session without
    // games.
    if (games.empty()) return;
    std::uint64_t& counted = file.counted[session];
    for (const PendingGame& game : games) {
        // Makes a repeat harmless: with 2 counted, games 2, 3 and 4 add only 3 and 4 and leave 4,
        // and a second run adds nothing. The games must come in rising order, as a 3 after a 4
        // would be passed over.
        if (game.number <= counted) continue;
        file.records = withGame(std::move(file.records), game.result);
        counted = game.number;
    }
}
