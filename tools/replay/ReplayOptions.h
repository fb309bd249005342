#pragma once
// The replay tool's command line.

#include <cstdint>
#include <optional>
#include <string>

/// What the command line asks for.
struct ReplayOptions {
    std::string script;      ///< key script path; "-" for standard input
    std::uint64_t seed = 1;  ///< seed of the random generator
    std::string root;        ///< folder holding Data/; empty: beside the executable
    bool draws = false;      ///< also report every draw call
    std::string out;         ///< output file; empty: standard output
};

/// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<ReplayOptions> parseReplayOptions(int argc, const char* const* argv, std::string& error);
