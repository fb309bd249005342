#pragma once
// Every sound file loaded, by handle.

#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "platform/Kit.h"

namespace platform::sdl {

/// The table of sound files: each file loaded gets a handle (an index into
/// the table) that it keeps for the whole run, across `releaseAll`, and is
/// decoded once, at its first load, and kept. A file streamed from
/// elsewhere (the music) takes a handle without being decoded. Without an
/// audio device nothing is decoded: a file that can be read still gets a
/// handle.
class SoundBank {
public:
    SoundBank() = default;
    /// Frees every decoded sound (the audio device must still be open).
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    /// The audio device is open: sounds added from now on are decoded.
    void open() { decoding_ = true; }
    /// The handle of a file added before, by its path; -1 for none.
    SoundHandle handleOf(const std::string& file) const;
    /// Adds a file, decoded unless `streamed` or without an audio device;
    /// -1 (and no entry) when it cannot be decoded, or read.
    SoundHandle add(const std::string& file, bool streamed);
    /// Loads a sound added before again: usable, at full volume.
    void reload(SoundHandle handle);
    /// Whether the handle is one of the table's and loaded (not released).
    bool loaded(SoundHandle handle) const { return entry(handle) != nullptr && entry(handle)->loaded; }
    /// The decoded samples; null when there are none (streamed, no audio
    /// device) or for an invalid handle.
    Mix_Chunk* chunk(SoundHandle handle) const;
    /// The game's volume of the sound, on the mixer's 0..128 scale.
    int volume(SoundHandle handle) const;
    /// Sets it, on the mixer's 0..128 scale; the decoded samples play at it.
    void setVolume(SoundHandle handle, int volume);
    /// Releases every handle until its file is loaded again; the decoded
    /// sounds are kept for that.
    void releaseAll();

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;   ///< decoded samples; null when streamed or silent
        int volume = MIX_MAX_VOLUME;  ///< the game's volume, on the mixer's scale
        bool loaded = false;          ///< false from `releaseAll` until loaded again
    };
    const Sound* entry(SoundHandle handle) const;

    bool decoding_ = false;
    std::vector<Sound> sounds_;
    /// The handle of each file added, by its path.
    std::unordered_map<std::string, SoundHandle> handles_;
};

}  // namespace platform::sdl
