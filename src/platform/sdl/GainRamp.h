#pragma once
// A gain that glides between silence and full, one small step per sample
// frame, so that sounds fade out and back in without a click.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform::sdl {

/// The gain put on the mixed sound: from full to silence in `length` sample
/// frames, or back up as fast, in equal steps of 1/length of full, so that
/// no two frames differ by more than one step. It changes direction from
/// wherever it is, and stays put at either end.
class GainRamp {
public:
    /// A ramp over `length` frames (at least 1) that starts silent, or full
    /// (and aimed up) when `full`.
    explicit constexpr GainRamp(int length = 1, bool full = false)
        : length_(std::max(length, 1)), level_(full ? length_ : 0), rising_(full) {}

    /// Which way the gain moves from the next frame on: up to full (true) or
    /// down to silence (false).
    constexpr void aim(bool up) { rising_ = up; }
    /// Whether the gain is moving up or staying full.
    constexpr bool aimedUp() const { return rising_; }
    /// The gain now, from 0 (silence) to `length()` (full).
    constexpr int level() const { return level_; }
    /// Frames from silence to full.
    constexpr int length() const { return length_; }
    /// Whether the gain is 0.
    constexpr bool silent() const { return level_ == 0; }
    /// Whether the gain is full and stays so: the sound passes unchanged.
    constexpr bool passing() const { return rising_ && level_ == length_; }

    /// Moves one frame on and returns that frame's level.
    constexpr int step() {
        if (rising_ && level_ < length_) ++level_;
        if (!rising_ && level_ > 0) --level_;
        return level_;
    }

    /// Scales `frames` interleaved frames of `channels` samples each in
    /// place, moving one step per frame.
    void apply(std::int16_t* samples, int frames, int channels) { applyTo(samples, frames, channels); }
    /// The same for samples in floating point.
    void apply(float* samples, int frames, int channels) { applyTo(samples, frames, channels); }

private:
    template <typename Sample>
    void applyTo(Sample* samples, int frames, int channels) {
        if (passing()) return;
        if (!rising_ && level_ == 0) {
            std::fill_n(samples, static_cast<std::ptrdiff_t>(frames) * channels, Sample{});
            return;
        }
        for (int frame = 0; frame < frames; ++frame) {
            const int level = step();
            for (int channel = 0; channel < channels; ++channel, ++samples) *samples = scaled(*samples, level);
        }
    }

    std::int16_t scaled(std::int16_t sample, int level) const {
        return static_cast<std::int16_t>(sample * level / length_);
    }
    float scaled(float sample, int level) const {
        return sample * static_cast<float>(level) / static_cast<float>(length_);
    }

    int length_;
    int level_;
    bool rising_;
};

}  // namespace platform::sdl
