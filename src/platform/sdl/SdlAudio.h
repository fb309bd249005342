#pragma once
// The game's sounds through SDL_mixer, each with its own number of
// simultaneous plays.

#include <cstdint>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "platform/Kit.h"

namespace platform::sdl {

/// Every loaded sound. Without an audio device the game is silent: files
/// that can be read still get handles, and playing them does nothing.
class SdlAudio {
public:
    /// Opens the audio device (the SDL audio subsystem must be started);
    /// false leaves the game silent.
    bool open();
    /// Loads a WAV, Ogg Vorbis or MP3 file that can play `buffers` times at
    /// once (at least 1); -1 when it cannot be read or decoded.
    SoundHandle load(const std::string& file, int buffers);
    /// Plays from the start, once or looped (`kPlayOnce`, `kPlayLoop`);
    /// when all its buffers are busy the oldest play restarts. -1 for an
    /// invalid handle.
    int play(SoundHandle handle, int mode);
    /// Stops every play of the sound; -1 for an invalid handle.
    int stop(SoundHandle handle);
    /// Volume on a 0..255 scale (clamped); -1 for an invalid handle.
    int setVolume(SoundHandle handle, int volume);
    /// Stops and frees every sound; their handles never become valid again.
    int deleteAll();
    /// Holds every play while the game is paused.
    void pauseAll();
    /// Lets held plays go on.
    void resumeAll();

private:
    struct Play {
        int channel = -1;             ///< mixer channel; -1 when idle
        std::uint64_t startedAt = 0;  ///< play counter value when it started
    };
    struct Sound {
        Mix_Chunk* chunk = nullptr;  ///< null when the game is silent
        std::vector<Play> plays;     ///< one per buffer, sized at load
    };

    Sound* find(SoundHandle handle);
    bool isPlaying(const Sound& sound, const Play& play) const;
    void reserveChannels(int needed);

    bool open_ = false;
    std::vector<Sound> sounds_;
    int firstHandle_ = 0;  ///< handle of sounds_[0]; moves past released handles
    int channels_ = 0;
    int buffersInUse_ = 0;
    std::uint64_t playCounter_ = 0;
};

}  // namespace platform::sdl
