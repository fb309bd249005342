#pragma once
// The replay tool's command line.

#include <optional>
#include <string>

#include "ScriptOptions.h"

/// What the command line asks for: the key script, seed and root, and
/// the replay tool's own options.
struct ReplayOptions : ScriptOptions {
    bool draws = false;  ///< also report every draw call
    std::string out;     ///< output file; empty: standard output
    bool classic = false;  ///< the game alone: no additions draw on its screens
};

/// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<ReplayOptions> parseReplayOptions(int argc, const char* const* argv, std::string& error);
