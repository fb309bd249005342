#pragma once
// The measurement build's command line.

#include <optional>
#include <string>

/// What a measured run does besides playing the game.
struct MeasureOptions {
    /// Key script of the run (the replay tool's format); empty: the keyboard.
    std::string script;
    /// Seed of the random generator, with a key script.
    unsigned long long seed = 1;
    /// Where the frame log goes; empty: no log.
    std::string log;
    /// Frames of the script played at most, in seconds (60 frames each); 0:
    /// the whole script.
    double seconds = 0;
    /// Stalls of the main thread: the first this many seconds of play after
    /// the game starts, the next as long after it, and so on.
    double stallEverySeconds = 10;
    /// How long each stall lasts, in milliseconds.
    int stallMs = 300;
    /// How many stalls; 0: none.
    int stalls = 0;
    /// The imitated vertical blank's rate, in hertz; 0: none.
    double vsyncHz = 0;
    /// Seconds of play after which the pause key is pressed; negative: never.
    double pauseAtSeconds = -1;
    /// Seconds until it is pressed again to resume.
    double pauseSeconds = 5;
};

/// Reads the command line; empty, with the reason in `error`, when it is not
/// understood.
std::optional<MeasureOptions> parseMeasureOptions(int count, const char* const* values, std::string& error);
