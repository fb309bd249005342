#pragma once
// Which of the mixer's channels each decoded sound plays on.

#include <array>
#include <cstdint>
#include <vector>

#include <SDL_mixer.h>

#include "platform/Kit.h"

namespace platform::sdl {

/// The plays of the decoded sounds on the mixer's channels: each sound
/// sounds up to `kSoundPlaysAtOnce` times at once, and a play beyond that
/// restarts its oldest. Each sound reserves channels for all its plays once,
/// so a sound with an idle play always finds a free channel, and sounds
/// loaded again reserve no more.
class ChannelPlays {
public:
    /// The mixer is open: reserves its first channels. Without it, plays
    /// are kept count of and nothing sounds.
    void open();
    /// Reserves the plays of a sound (once per handle).
    void addSound(SoundHandle handle);
    /// Plays `chunk`, the sound's samples, from the start, once or looped;
    /// paused when `paused`. -1 when the mixer cannot.
    int play(SoundHandle handle, Mix_Chunk* chunk, PlayMode mode, bool paused);
    /// Stops every play of the sound whose samples are `chunk`.
    void stop(SoundHandle handle, Mix_Chunk* chunk);
    /// Stops every play of every sound.
    void haltAll();
    /// Pauses every play, and lets them go on.
    void pauseAll() { Mix_Pause(-1); }
    void resumeAll() { Mix_Resume(-1); }

private:
    struct Play {
        int channel = -1;             ///< mixer channel; -1 when idle
        std::uint64_t startedAt = 0;  ///< play counter value when it started
    };
    struct Plays {
        std::array<Play, kSoundPlaysAtOnce> plays{};
        bool reserved = false;
    };
    static bool isPlaying(const Play& play, const Mix_Chunk* chunk);
    void reserveChannels(int needed);

    bool open_ = false;
    /// The plays of each sound, by handle.
    std::vector<Plays> sounds_;
    int channels_ = 0;
    int playsHeld_ = 0;  ///< plays of every sound reserved, released ones included
    std::uint64_t playCounter_ = 0;
};

}  // namespace platform::sdl
