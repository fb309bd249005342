#pragma once
// Finished games kept aside for the records. A game closed while another
// game holds the records' lock (longer than it waits at its end) keeps the
// games it could not add in a file of its own, records.txt.pending-SESSION,
// written without the lock; SESSION names that run of the game and no
// other. The next game to hold the lock adds them to the records file and
// then removes the pending file.
//
// A program may stop between those two steps. So that no game is counted
// twice, the records file notes, for each session whose pending file it has
// seen, how many of that session's games it counts ("counted SESSION N":
// the session's games are numbered from 1 in the order they ended); games
// numbered up to N are never added again. A note stays while its session's
// pending file is there, and goes with the first update after it is gone.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Records.h"

/// A finished game not yet in the records file, with its number in its session.
struct PendingGame {
    std::uint64_t number = 0;
    GameResult result;

    bool operator==(const PendingGame&) const = default;
};

/// What a records file holds: the records, and how many games of each
/// session it counts.
struct RecordsFile {
    Records records;
    std::map<std::string, std::uint64_t> counted;

    bool operator==(const RecordsFile&) const = default;
};

/// A name for this run of the game that no other run has: the time, the
/// process and a random number, in lowercase letters, digits and '-'.
std::string newSessionName();

/// The name of the pending file of `session`, "records.txt.pending-SESSION".
std::string pendingFileName(const std::string& session);
/// The session whose pending file `fileName` (no folder) is; empty when it
/// is none (a temporary of one, or one set aside, say).
std::string_view pendingSessionOf(std::string_view fileName);

/// The pending file's text: a first line, then "game N DISTANCE ENDING
/// FRAMES GAME-IN-RECORDING [RECORDING]" for each game; ENDING is 0 lost,
/// 1 cleared, 2 given up (version 2; version 1 files, without 2, read too).
std::string formatPending(const std::vector<PendingGame>& games);
/// Reads what `formatPending` wrote; a line out of range makes it Damaged.
std::optional<std::vector<PendingGame>> parsePending(std::string_view text, ParseError& error);

/// The records file's text: `formatRecords`, then a "counted" line per session.
std::string formatRecordsFile(const RecordsFile& file);
/// Reads the records file (`parseRecords`) and its "counted" lines; one
/// that does not read is ignored, like any line of a later minor addition.
std::optional<RecordsFile> parseRecordsFile(std::string_view text, ParseError& error);

/// Adds to `file` the games of `session` it does not count yet, in order,
/// and notes them counted.
void countGames(RecordsFile& file, const std::string& session, const std::vector<PendingGame>& games);
