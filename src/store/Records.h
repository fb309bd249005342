#pragma once
// The player's records: what is kept between runs about the games played.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Everything the records file holds. A record of no games is all zeros.
struct Records {
    /// Highest distance reached in one game (0 to 999).
    int bestDistance = 0;
    /// Frames (60 a second) of the quickest cleared game; 0 when none was cleared.
    std::uint64_t fastestClearFrames = 0;
    /// Games played: lost, cleared or given up.
    std::uint64_t gamesPlayed = 0;
    /// Games cleared.
    std::uint64_t gamesCleared = 0;
    /// Games given up from the pause box (counted in `gamesPlayed` too).
    std::uint64_t gamesGivenUp = 0;
    /// Frames spent in play over all games.
    std::uint64_t framesPlayed = 0;
    /// File name (no folder) of the recording that holds the best game; empty when none.
    std::string bestRecording;
    /// Which game of that recording it is, counting from 1; 0 when none.
    int bestRecordingGame = 0;

    bool operator==(const Records&) const = default;
};

/// One finished game, as it is added to the records.
struct GameResult {
    /// Distance reached.
    int distance = 0;
    /// Whether the game was cleared.
    bool cleared = false;
    /// Frames the game was played.
    std::uint64_t frames = 0;
    /// File name of the recording it is in (empty when not recorded) and its
    /// number there, counting from 1.
    std::string recording;
    int gameInRecording = 0;
    /// Whether the player gave the game up (never cleared then): it counts
    /// as played, and sets no best.
    bool givenUp = false;

    bool operator==(const GameResult&) const = default;
};

/// The records file's kind and version, on its first line (store/PlayerText.h).
/// Version 2 added `games-given-up`; a version 1 file reads as one without
/// games given up, and is written as version 2 with the next game.
inline constexpr std::string_view kRecordsKind = "records";
inline constexpr int kRecordsVersion = 2;
/// The oldest version of the records file that is still read.
inline constexpr int kOldestRecordsVersion = 1;

/// Largest best distance kept.
inline constexpr int kLargestDistance = 999;

/// `records` with `game` added: counts and time summed, best distance and
/// fastest clear kept when beaten. The best game's recording moves to this
/// game when it beats the best distance (or equals it with a quicker clear)
/// and names its recording well (`isPlainFileName`, a game from 1 on). A
/// game given up is counted, its time summed, and nothing else.
Records withGame(Records records, const GameResult& game);
/// Whether `game` beats the best distance of `before` (never when given up).
bool isNewBest(const Records& before, const GameResult& game);

/// Whether `name` can name a recording in the records: a plain file name
/// (not empty, at most 255 bytes, no '/', '\\', ':', "..", control
/// characters, or blank at either end), so that it never leads out of the
/// recordings' folder.
bool isPlainFileName(std::string_view name);

/// Why a records or settings text could not be read.
enum class ParseError {
    None,
    Damaged,  ///< not this format, or a value out of range
    Newer,    ///< written by a newer version of the game: kept as it is
};

/// The records file's text (versioned, one "name value" per line;
/// store/PlayerText.h). A best distance beyond 0 to 999 is written as its
/// nearest bound, and a best recording without a good name or game number
/// is left out, so that the text always reads back.
std::string formatRecords(const Records& records);
/// Reads what `formatRecords` wrote; unknown names of the same version are
/// ignored, so a later minor addition does not lose the rest, and missing
/// ones keep their value of no games. Values out of range, a name given
/// twice and a bad recording name make the text Damaged.
std::optional<Records> parseRecords(std::string_view text, ParseError& error);
