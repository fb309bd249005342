#pragma once
// The key script of the replay tool, the showcase and the game's own
// recordings, read one line at a time.
//
// One frame per line: the key codes (0 to 255) held during that frame,
// separated by blanks; an empty line is a frame without keys. "*N codes..."
// stands for N such frames. A line whose first non-blank character is '#' is
// a comment. Lines are read as they are needed, so a script of any length
// runs in constant memory.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/KeySource.h"

/// A key script from an open file, handed to either backend frame by frame
/// as its key source. A bad line ends the script: the window then counts as
/// closed and `error()` says what was wrong, naming the line.
class KeyScript : public platform::KeySource {
public:
    /// Longest line accepted, in bytes.
    static constexpr std::size_t kMaxLineLength = 4096;
    /// Largest repeat count of a "*N" line.
    static constexpr std::uint64_t kMaxRepeat = 1'000'000'000;

    /// Reads from `file`, which stays open and owned by the caller.
    explicit KeyScript(std::FILE* file) : file_(file) {}

    /// The keys of the next frame; false at the end of the script or at a bad line.
    bool nextFrame(platform::KeyboardState& keys) override;
    /// Empty while the script is good; otherwise "line N: what is wrong".
    const std::string& error() const { return error_; }

private:
    enum class Line { Frames, Skip, End, Bad };
    Line readLine();
    Line parse(const std::string& text);
    void fail(const std::string& what);

    std::FILE* file_;
    std::uint64_t lineNumber_ = 0;
    std::uint64_t framesLeft_ = 0;
    platform::KeyboardState keys_{};
    std::string line_;
    std::string error_;
};
