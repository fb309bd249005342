#pragma once
// The comment lines a recording of the game starts with: what it is, the
// run's seed and the game's version. The replay tool skips them (they are
// comments); the game reads them back to replay the run with its seed.
//
//   # tessellux recording
//   # seed 1234567890123
//   # version 0.1.0

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

/// First line of every recording the game writes.
inline constexpr std::string_view kRecordingTitle = "# tessellux recording";
/// Start of the line naming the run's seed (decimal, unsigned 64-bit).
inline constexpr std::string_view kRecordingSeedLabel = "# seed ";
/// Start of the line naming the version of the game that played the run.
inline constexpr std::string_view kRecordingVersionLabel = "# version ";

/// What the leading comment lines of a key script say.
struct RecordingHeader {
    /// Whether the first line is kRecordingTitle: the game wrote the file.
    bool fromGame = false;
    /// The seed of "# seed N"; empty when no leading comment names one.
    std::optional<std::uint64_t> seed;
    /// The text after "# version "; empty when no leading comment has it.
    std::string version;

    bool operator==(const RecordingHeader&) const = default;
};

/// Reads the comment lines at the start of `file` (up to its first frame
/// line) and puts the file back where it was, so that a KeyScript then
/// reads it from there. A file that cannot be read, or whose place cannot
/// be kept (a pipe), has an empty header.
RecordingHeader readRecordingHeader(std::FILE* file);
