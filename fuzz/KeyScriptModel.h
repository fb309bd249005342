#pragma once
// A second, deliberately plain reading of the key-script format, written
// apart from the replay tool's reader so that the fuzzer can compare the two
// frame by frame.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ScanCodes.h"

namespace fuzz {

/// One good line of a script: its keys, held for `repeat` frames.
struct ScriptRun {
    platform::KeyboardState keys{};
    std::uint64_t repeat = 1;
};

/// Walks a script held in memory line by line: whole lines split at '\n',
/// tokens split at blanks, numbers compared digit by digit rather than
/// converted.
class KeyScriptModel {
public:
    enum class Step { Run, End, Bad };

    /// Reads `text`, which must outlive the model.
    explicit KeyScriptModel(std::string_view text) : text_(text) {}

    /// The next frame line's run (comments are passed over); End after the
    /// last line; Bad at a bad line, and from then on.
    Step next(ScriptRun& run);
    /// Number of the line last read, 1-based; 0 before the first.
    std::uint64_t lineNumber() const { return lineNumber_; }

private:
    std::string_view text_;
    std::size_t start_ = 0;
    std::uint64_t lineNumber_ = 0;
    bool bad_ = false;
};

}  // namespace fuzz
