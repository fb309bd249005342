/*
 * Spends one byte per step and fetches the next only when the countdown reaches zero, checking the
 * frame limit first.
 */
#include "ByteKeys.h"

namespace fuzz {

bool ByteKeys::nextFrame(platform::KeyboardState& keys) {
    if (frames_ == frameLimit_) return false;
    if (stepLeft_ == 0) {
        if (next_ == size_) return false;
        step_ = data_[next_++];
        // 0xA1 holds the key of bit 0 for 1 << 5 = 32 frames.
        stepLeft_ = std::uint64_t{1} << (step_ >> kLengthShift);
    }
    keys.fill(0);
    for (std::size_t bit = 0; bit < kCodes.size(); ++bit) {
        if ((step_ >> bit) & 1) keys[static_cast<std::size_t>(kCodes[bit])] = 1;
    }
    --stepLeft_;
    ++frames_;
    return true;
}

}  // namespace fuzz
