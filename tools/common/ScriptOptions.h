#pragma once
// The command line the replay tool and the showcase share: one key script,
// --seed and --root. Each tool adds options of its own.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

/// What both tools read from their command lines.
struct ScriptOptions {
    std::string script;      ///< key script path; "-" for standard input
    std::uint64_t seed = 1;  ///< seed of the random generator
    std::string root;        ///< folder holding Data/; empty: beside the executable
};

/// One option of a tool's own.
struct ToolOption {
    std::string_view name;  ///< as written, e.g. "--out"
    bool takesValue;        ///< whether the next argument is its value
    /// Takes the value (empty for an option without one); on a bad value
    /// sets `error` and returns false.
    std::function<bool(std::string_view value, std::string& error)> apply;
};

/// A whole unsigned decimal number that fits 64 bits: no sign, no blanks.
bool parseDecimal(std::string_view text, std::uint64_t& value);

/// Parses argv into `options`, handing the tool's `own` options to them; on
/// a bad command line returns false and sets `error`.
bool parseScriptOptions(int argc, const char* const* argv, std::span<const ToolOption> own, ScriptOptions& options,
                        std::string& error);
