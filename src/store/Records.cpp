/*
 * Keeps the player's totals and bests, and turns them into text and back. `withGame` returns a
 * copy of the records with one finished game added. `formatRecords` writes them line by line, and
 * `parseRecords` reads them through a PlayerTextReader, giving either complete records or none.
 * `isPlainFileName` guards the recording's name on all three paths.
 */
#include "store/Records.h"

#include <algorithm>
#include <limits>

#include "store/PlayerText.h"

using namespace store;

namespace {

/// Longest recording name, in bytes: the longest file name most systems take.
constexpr std::size_t kLongestRecordingName = 255;

/// The lines of the records file, in the order they are written: those of
/// version 1 first, where they always stood, so that what reads them by
/// their place finds them there still.
enum Line { BestDistance, FastestClearFrames, GamesPlayed, GamesCleared, FramesPlayed, BestRecording, GamesGivenUp };
// Indexed by `Line`, as is `counts` in `parseRecords`: a new line needs its entry at the same
// place in all three.
constexpr std::string_view kNames[] = {"best-distance", "fastest-clear-frames", "games-played", "games-cleared",
                                       "frames-played", "best-recording", "games-given-up"};

constexpr std::uint64_t kLargestCount = std::numeric_limits<std::uint64_t>::max();
// Keeps the later cast to int in range.
constexpr std::uint64_t kLargestGameNumber = std::numeric_limits<int>::max();

bool hasRecording(const Records& records) {
    return isPlainFileName(records.bestRecording) && records.bestRecordingGame >= 1;
}

// Reads "FILE GAME" (the name may hold spaces; the number follows the last).
bool readRecording(std::string_view value, Records& records) {
    // "my game 3" splits into the file "my game" and game 3. `records` changes only once both
    // parts are good.
    const std::size_t space = value.rfind(' ');
    std::uint64_t game = 0;
    if (space == std::string_view::npos || !isPlainFileName(value.substr(0, space)) ||
        !readNumber(value.substr(space + 1), kLargestGameNumber, game) || game == 0) {
        return false;
    }
    records.bestRecording = value.substr(0, space);
    records.bestRecordingGame = static_cast<int>(game);
    return true;
}

}  // namespace

bool isNewBest(const Records& before, const GameResult& game) {
    return !game.givenUp && game.distance > before.bestDistance;
}

// A game given up adds to the games and frames played and to its own count, but touches no best.
Records withGame(Records records, const GameResult& game) {
    records.gamesPlayed += 1;
    records.framesPlayed += game.frames;
    if (game.givenUp) {
        records.gamesGivenUp += 1;
        return records;
    }
    // Zero frames stands for no clear yet, so the first clear always counts as quicker.
    const bool quickerClear =
        game.cleared && (records.fastestClearFrames == 0 || game.frames < records.fastestClearFrames);
    // Must be worked out before the bests below are updated, or a new best would compare equal to
    // itself. A tie in distance takes over the recording when it is also the quickest clear, or
    // when no recording is named yet: with a best of 500 and no recording, another game of 500
    // supplies one.
    const bool holdsBest = isNewBest(records, game) || (game.distance == records.bestDistance && quickerClear) ||
                           (records.bestRecording.empty() && game.distance >= records.bestDistance);
    if (holdsBest && isPlainFileName(game.recording) && game.gameInRecording >= 1) {
        records.bestRecording = game.recording;
        records.bestRecordingGame = game.gameInRecording;
    }
    records.bestDistance = std::max(records.bestDistance, game.distance);
    if (quickerClear) records.fastestClearFrames = game.frames;
    if (game.cleared) records.gamesCleared += 1;
    return records;
}

// Refuses ".." anywhere, even inside "a..b", along with separators, so that a name cannot lead out
// of its folder. Control characters are refused too, since one in a value would make the whole
// file Damaged when read.
bool isPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > kLongestRecordingName || name == "." ||
        name.find("..") != std::string_view::npos || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes of non-ASCII letters would be negative where char is signed, and
        // so be taken for control characters.
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

std::string formatRecords(const Records& records) {
    std::string text = firstLine(kRecordsKind, kRecordsVersion);
    // Clamped to the range `parseRecords` accepts, since a distance outside it would make the file
    // unreadable.
    addLine(text, kNames[BestDistance], std::to_string(std::clamp(records.bestDistance, 0, kLargestDistance)));
    addLine(text, kNames[FastestClearFrames], std::to_string(records.fastestClearFrames));
    addLine(text, kNames[GamesPlayed], std::to_string(records.gamesPlayed));
    addLine(text, kNames[GamesCleared], std::to_string(records.gamesCleared));
    addLine(text, kNames[FramesPlayed], std::to_string(records.framesPlayed));
    // Left out when there is no usable recording: a line with an empty or refused value would read
    // back as Damaged.
    if (hasRecording(records)) {
        addLine(text, kNames[BestRecording], records.bestRecording + ' ' + std::to_string(records.bestRecordingGame));
    }
    addLine(text, kNames[GamesGivenUp], std::to_string(records.gamesGivenUp));
    return text;
}

std::optional<Records> parseRecords(std::string_view text, ParseError& error) {
    PlayerTextReader reader(text, kRecordsKind, kRecordsVersion, kOldestRecordsVersion);
    Records records;
    // The null entries are the two lines handled by branches of their own below; they must never
    // reach the `counts` branch.
    std::uint64_t* const counts[] = {nullptr, &records.fastestClearFrames, &records.gamesPlayed,
                                     &records.gamesCleared, &records.framesPlayed, nullptr, &records.gamesGivenUp};
    std::string_view name;
    std::string_view value;
    while (reader.next(name, value)) {
        const int line = indexOf(kNames, name);
        // Unknown names are skipped before `noteNamed`, so they may repeat, as the "counted" lines
        // of the records file do.
        if (line < 0) continue;
        reader.noteNamed(line);
        std::uint64_t distance = 0;
        bool good = true;
        if (line == BestDistance) {
            good = readNumber(value, kLargestDistance, distance);
            records.bestDistance = static_cast<int>(distance);
        } else if (line == BestRecording) {
            good = readRecording(value, records);
        } else {
            good = readNumber(value, kLargestCount, *counts[line]);
        }
        if (!good) reader.fail();
    }
    // One bad line discards everything read. A line that is merely absent is no error: its field
    // keeps the value a new Records has.
    error = reader.error();
    if (error != ParseError::None) return std::nullopt;
    return records;
}
