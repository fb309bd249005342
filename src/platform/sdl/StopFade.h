#pragma once
// The fade that stops the music without a click: the buffer mixed last with
// the music falls to silence over its last few milliseconds, the music is
// halted, and the next buffer rises back to full as fast. What else sounds
// dips with it for those few milliseconds and goes on.

#include <algorithm>

#include "platform/sdl/GainRamp.h"

namespace platform::sdl {

/// A dip of the whole mix around a buffer's end, `length` sample frames
/// down and as many up, in the steps of GainRamp.
class StopFade {
public:
    /// A fade of `length` frames (at least 1) each way; passes until closing.
    explicit constexpr StopFade(int length = 1) : length_(std::max(length, 1)), ramp_(length_, true) {}

    /// Fades the last `length` frames of the buffer (all of it when shorter)
    /// to silence, its last frame silent; the following buffers rise again
    /// through `open`.
    template <typename Sample>
    void close(Sample* samples, int frames, int channels) {
        const int faded = std::min(length_, frames);
        ramp_ = GainRamp(faded, true);
        ramp_.aim(false);
        ramp_.apply(samples + static_cast<std::ptrdiff_t>(frames - faded) * channels, faded, channels);
        ramp_.aim(true);
    }
    /// Lets a buffer through, rising from the silence a `close` left until
    /// full; unchanged once full.
    template <typename Sample>
    void open(Sample* samples, int frames, int channels) {
        ramp_.apply(samples, frames, channels);
    }
    /// Whether buffers pass unchanged.
    constexpr bool passing() const { return ramp_.passing(); }

private:
    int length_;
    GainRamp ramp_;
};

}  // namespace platform::sdl
