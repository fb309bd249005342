/*
 * Keeps the sounds in a vector whose index is the handle, beside a map from path to handle.
 * Entries are never erased, so a handle stays valid, and releasing only clears a flag while the
 * samples stay in memory. A new entry starts unloaded until reload marks it usable.
 */
#include "platform/sdl/SoundBank.h"

#include <SDL_rwops.h>

namespace platform::sdl {

SoundBank::~SoundBank() {
    for (Sound& sound : sounds_) {
        if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
    }
}

SoundHandle SoundBank::handleOf(const std::string& file) const {
    const auto known = handles_.find(file);
    return known != handles_.end() ? known->second : -1;
}

// Nothing is pushed until a file that is not streamed has been decoded or opened, so a failure
// leaves no entry. With three entries present, the next handle is 3. For a path already in the
// map, emplace keeps the earlier handle.
SoundHandle SoundBank::add(const std::string& file, bool streamed) {
    Sound sound;
    if (streamed) {
        // Played from its file by the music stream.
    } else if (decoding_) {
        sound.chunk = Mix_LoadWAV(file.c_str());
        if (sound.chunk == nullptr) return -1;
    } else {
        SDL_RWops* readable = SDL_RWFromFile(file.c_str(), "rb");
        if (readable == nullptr) return -1;
        SDL_RWclose(readable);
    }
    sounds_.push_back(sound);
    const auto handle = static_cast<SoundHandle>(sounds_.size() - 1);
    handles_.emplace(file, handle);
    return handle;
}

// The index is not checked here, so the handle must be one that add returned, not -1.
void SoundBank::reload(SoundHandle handle) {
    Sound& sound = sounds_[static_cast<std::size_t>(handle)];
    sound.loaded = true;
    setVolume(handle, MIX_MAX_VOLUME);
}

Mix_Chunk* SoundBank::chunk(SoundHandle handle) const {
    const Sound* sound = entry(handle);
    return sound != nullptr ? sound->chunk : nullptr;
}

int SoundBank::volume(SoundHandle handle) const {
    const Sound* sound = entry(handle);
    return sound != nullptr ? sound->volume : 0;
}

void SoundBank::setVolume(SoundHandle handle, int volume) {
    Sound& sound = sounds_[static_cast<std::size_t>(handle)];
    sound.volume = volume;
    if (sound.chunk != nullptr) Mix_VolumeChunk(sound.chunk, volume);
}

void SoundBank::releaseAll() {
    for (Sound& sound : sounds_) sound.loaded = false;
}

const SoundBank::Sound* SoundBank::entry(SoundHandle handle) const {
    if (handle < 0 || static_cast<std::size_t>(handle) >= sounds_.size()) return nullptr;
    return &sounds_[static_cast<std::size_t>(handle)];
}

}  // namespace platform::sdl
