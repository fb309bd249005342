#pragma once
// The showcase's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ScriptOptions.h"

/// One picture to save: the frame, numbered as the replay tool numbers them
/// (0 is start-up), and the PNG file.
struct Shot {
    std::uint64_t frame = 0;  ///< frame whose presented picture is saved
    std::string file;         ///< where the PNG goes
};

/// What the command line asks for: the key script, seed and root, and
/// the showcase's own options.
struct ShowcaseOptions : ScriptOptions {
    std::vector<Shot> shots;  ///< pictures to save, ordered by frame (stable)
    /// After the last shot, go on as the game itself does (keyboard, 60
    /// frames a second) until the window is closed, instead of ending.
    bool hold = false;
    /// Show the game's additions (effects, end-screen figures, legend,
    /// the records of this run alone), as the game shows them unless
    /// "classic" is set; off: the game exactly as first made.
    bool additions = false;
    /// When set, the run ends after start-up as a mistake in the program
    /// would: this text in the error box, exit code -1 (to test the box).
    std::optional<std::string> fault;
};

/// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<ShowcaseOptions> parseShowcaseOptions(int argc, const char* const* argv, std::string& error);
