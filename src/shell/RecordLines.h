#pragma once
// The player's records on the game's own screens: the best distance and the
// games cleared on the title, this game's distance and whether it is a new
// best on the end screens. It also hands every finished game on to be kept,
// told of its start and its end by the rules' frame events, and of a game
// given up by the shell (`giveUp`), which no frame tells.

#include <array>
#include <cstdint>

#include "program/Program.h"
#include "rules/FrameEvents.h"
#include "store/Records.h"

/// Where finished games go to be kept (the records file); the replay tool
/// has none, and its screens show the records of its own run alone.
class GameResultSink {
public:
    /// Adds a finished game; returns the records as they now stand.
    virtual const Records& add(const GameResult& game) = 0;

protected:
    ~GameResultSink() = default;
};

/// Draws the records' lines over the title and the end screens and follows
/// the games of one program.
class RecordLines final : public ScreenAdditions {
public:
    /// Shows `records` until a game ends; results go to `sink` when not null.
    explicit RecordLines(const Records& records, GameResultSink* sink = nullptr) : records_(records), sink_(sink) {}

    void afterScene(const Program& program) override;

    /// Whether the end screens show this game's distance line; off where
    /// the end screens' figures (ScreenEffects) already tell it.
    bool endLine = true;

    /// The records as shown now.
    const Records& records() const { return records_; }
    /// Number (from 1) of the game being played or last played; 0 before the first.
    int gameNumber() const { return gameNumber_; }
    /// Whether the last finished game beat the best distance before it.
    bool lastWasNewBest() const { return lastWasNewBest_; }
    /// Names the recording this run's games are kept in (a file name, no
    /// folder), so that the best game can be found again.
    void setRecording(const char* fileName);
    /// Shows `text` under the title's line for a few seconds.
    void showNotice(const char* text);
    /// Ends the game `program` plays as given up by the player: it is
    /// handed on as played and given up, with its distance and frames so
    /// far, and is no new best. Nothing outside play, nor for a game
    /// already handed on.
    void giveUp(const Program& program);

private:
    void follow(const Program& program);
    void finishGame(const Program& program, rules::Ending ending, bool givenUp);
    void drawTitleLine();
    void drawEndLine();
    void format(const char* pattern, long long first, long long second);

    Records records_;
    GameResultSink* sink_;
    std::uint64_t playFrames_ = 0;
    int gameNumber_ = 0;
    bool inGame_ = false;  // a game started and not yet handed on
    int lastDistance_ = 0;
    bool lastWasNewBest_ = false;
    std::array<char, 64> recording_{};
    std::array<char, 96> line_{};
    std::array<char, 64> notice_{};
    int noticeFrames_ = 0;
};
