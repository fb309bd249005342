#include "platform/sdl/MixOutput.h"

#include <algorithm>

#include <SDL.h>

namespace platform::sdl {

void MixOutput::open(int rate, Uint16 format, int channels, MusicTiming& timing) {
    channels_ = std::max(channels, 1);
    samples_ = format == AUDIO_S16SYS ? Samples::Int16 : format == AUDIO_F32SYS ? Samples::Float : Samples::Other;
    bytesPerFrame_ = std::max(static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8, 1) * channels_;
    ramp_ = GainRamp(rate * kFadeMilliseconds / 1000);
    stopFade_ = StopFade(rate * kStopFadeMilliseconds / 1000);
    timing_ = &timing;
    Mix_SetPostMix(pass, this);
    on_ = true;
}

void MixOutput::close() {
    // The mixer's thread must not reach the pass once it is gone.
    if (on_) Mix_SetPostMix(nullptr, nullptr);
    on_ = false;
}

void MixOutput::aim(bool up) {
    const std::uint32_t last = request_.load(std::memory_order_relaxed);
    request_.store(((last | 1u) + 1u) | (up ? 1u : 0u), std::memory_order_release);
}

bool MixOutput::quiet() const {
    const std::uint32_t asked = request_.load(std::memory_order_acquire);
    return (asked & 1u) == 0 && silentUnder_.load(std::memory_order_acquire) == asked;
}

// Runs on the mixer's thread after each buffer is mixed.
void SDLCALL MixOutput::pass(void* output, Uint8* stream, int length) {
    static_cast<MixOutput*>(output)->pass(stream, length);
}

void MixOutput::pass(Uint8* stream, int length) {
    const std::uint32_t asked = request_.load(std::memory_order_acquire);
    ramp_.aim((asked & 1u) != 0);
    const int frames = length / bytesPerFrame_;
    // Music asked to stop ends this buffer faded out; the next buffer has
    // none, and the rest of the mix rises again in it.
    const bool stopping = stopMusic_.exchange(false, std::memory_order_acq_rel) && Mix_PlayingMusic() != 0;
    switch (samples_) {
        case Samples::Int16:
            fade(reinterpret_cast<std::int16_t*>(stream), frames, stopping);
            break;
        case Samples::Float:
            fade(reinterpret_cast<float*>(stream), frames, stopping);
            break;
        case Samples::Other:
            // No ramp for a format the device was not opened with: on or off.
            for (int frame = 0; frame < frames; ++frame) ramp_.step();
            if (!ramp_.passing()) SDL_memset(stream, 0, static_cast<std::size_t>(length));
            break;
    }
    if (stopping) Mix_HaltMusic();
    if (ramp_.silent()) silentUnder_.store(asked, std::memory_order_release);
    // The mixer holds the audio lock here: asking about the music is safe.
    timing_->bufferMixed(frames, Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0);
}

template <typename Sample>
void MixOutput::fade(Sample* samples, int frames, bool stopping) {
    if (stopping) {
        stopFade_.close(samples, frames, channels_);
    } else if (!stopFade_.passing()) {
        stopFade_.open(samples, frames, channels_);
    }
    ramp_.apply(samples, frames, channels_);
}

}  // namespace platform::sdl
