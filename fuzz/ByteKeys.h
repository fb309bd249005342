#pragma once
// Fuzz bytes as the keys of the game's frames.
//
// Every byte is one step: bit 0 Z, bit 1 X, bit 2 Left, bit 3 Right, bit 4
// Down, held together for 2^k frames, k being bits 5 to 7 (1 to 128 frames).
// After the last byte the window closes. So a short input still plays a long
// game: 190 bytes can hold keys for the 24,000 frames of a game that runs
// out of time.

#include <cstddef>
#include <cstdint>

#include "platform/ScanCodes.h"
#include "platform/headless/Headless.h"

namespace fuzz {

/// The frames of a run of fuzz bytes, handed to the headless backend.
class ByteKeys : public platform::KeySource {
public:
    /// Keys of bit 0 to bit 4 of a step, in that order: the game keys' scan
    /// codes in GameKey order (Z, X, Left, Right, Down).
    static constexpr const auto& kCodes = platform::key::kGameKeyCodes;
    /// The key bits of a step; the rest is its length.
    static constexpr std::uint8_t kKeyBits = 0x1F;
    static constexpr int kLengthShift = 5;
    static_assert(kCodes.size() == kLengthShift, "one key bit per game key, below the length");

    /// Plays `size` bytes from `data`, which must outlive this; stops after
    /// `frameLimit` frames even if bytes are left.
    ByteKeys(const std::uint8_t* data, std::size_t size, std::uint64_t frameLimit)
        : data_(data), size_(size), frameLimit_(frameLimit) {}

    /// The next frame's keys; false once the bytes or the frame limit are used up.
    bool nextFrame(platform::KeyboardState& keys) override;
    /// Frames handed out so far.
    std::uint64_t frames() const { return frames_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::uint64_t frameLimit_;
    std::size_t next_ = 0;
    std::uint64_t stepLeft_ = 0;
    std::uint8_t step_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace fuzz
