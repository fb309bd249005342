#pragma once
// The keys the soak fed to the program, frame by frame, kept run-length so
// that a long session stays small, and written as a replay key script.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ScanCodes.h"

namespace soak {

/// Every frame's keys since `clear`, as lines of a key script.
class KeyTape {
public:
    /// Forgets every frame.
    void clear();
    /// Appends one frame with exactly `keys` held.
    void add(const platform::KeyboardState& keys);
    /// Frames recorded since `clear`.
    std::uint64_t frames() const { return frames_; }
    /// Writes the frames as a key script ("*N codes" for repeats) after the
    /// comment lines `header` (each written as "# line"); false when the
    /// file cannot be written.
    bool write(const std::string& path, const std::vector<std::string>& header) const;

private:
    struct Run {
        std::string codes;  ///< the codes held, blank-separated
        std::uint64_t count = 0;
    };
    std::vector<Run> runs_;
    std::string line_;  // scratch for `add`
    std::uint64_t frames_ = 0;
};

}  // namespace soak
