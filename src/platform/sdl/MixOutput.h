#pragma once
// The mixed sound on its way to the device: one gain over everything heard,
// the music's stop without a click, and the music's timing told.

#include <atomic>
#include <cstdint>

#include <SDL_mixer.h>

#include "platform/sdl/GainRamp.h"
#include "platform/sdl/MusicTiming.h"
#include "platform/sdl/StopFade.h"

namespace platform::sdl {

/// The pass the mixer's thread makes over each buffer once it is mixed.
/// Everything heard goes through one gain (GainRamp), which glides to
/// silence or back within `kFadeMilliseconds` as the game's thread aims it.
/// Music asked to stop ends the buffer faded out over
/// `kStopFadeMilliseconds` (StopFade) and is halted there; the rest of the
/// mix dips with it and rises again in the next buffer. Then the music's
/// timing hears what the buffer held (MusicTiming).
class MixOutput {
public:
    /// How long the gain takes from full to silence or back.
    static constexpr int kFadeMilliseconds = 20;
    /// How long stopped music takes to fall silent (and the rest of the mix
    /// to dip and come back).
    static constexpr int kStopFadeMilliseconds = 6;

    MixOutput() = default;
    /// Takes the pass off the mixer.
    ~MixOutput() { close(); }
    MixOutput(const MixOutput&) = delete;
    MixOutput& operator=(const MixOutput&) = delete;

    /// Puts the pass on the open mixer, whose device plays `rate` sample
    /// frames a second of `channels` samples in `format`; silent until
    /// aimed up. `timing` hears of every buffer and must outlive the pass.
    void open(int rate, Uint16 format, int channels, MusicTiming& timing);
    /// Takes the pass off the mixer (which must still be open), if it is on.
    void close();

    /// Aims the gain at full (true) or silence.
    void aim(bool up);
    /// Whether silence has been asked for and reached.
    bool quiet() const;
    /// Whether music stopped now would be heard fading out: the gain is not
    /// silent, and the device's samples are of a kind the fade works on.
    bool fadesMusicOut() const { return samples_ != Samples::Other && !quiet(); }
    /// Asks for the music to fade out at the end of the next buffer and be
    /// halted there (true), or takes that back (false). The mixer halts it
    /// while it holds the audio lock, which a new play of music waits for:
    /// a stop taken back before that never halts the music played after it.
    void askMusicStop(bool stop) { stopMusic_.store(stop, std::memory_order_release); }

private:
    /// How the device's samples are stored.
    enum class Samples : std::uint8_t { Int16, Float, Other };

    static void SDLCALL pass(void* output, Uint8* stream, int length);
    void pass(Uint8* stream, int length);
    /// Puts the stop's fade and the gain on a mixed buffer.
    template <typename Sample>
    void fade(Sample* samples, int frames, bool stopping);

    // The mixer's thread alone touches these once the pass is on.
    GainRamp ramp_;
    StopFade stopFade_;
    Samples samples_ = Samples::Int16;
    int bytesPerFrame_ = 4;
    int channels_ = 2;
    MusicTiming* timing_ = nullptr;

    /// What the mixer is asked for: bit 0 set for full, silence otherwise;
    /// the other bits count the requests.
    std::atomic<std::uint32_t> request_{0};
    /// The last request under which the mixer reached silence.
    std::atomic<std::uint32_t> silentUnder_{0};
    /// Whether the music is to fade out at the end of the next buffer.
    std::atomic<bool> stopMusic_{false};
    bool on_ = false;
};

}  // namespace platform::sdl
