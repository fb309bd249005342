#include "platform/sdl/SdlAudio.h"

#include <algorithm>

#include <SDL.h>

namespace platform::sdl {
namespace {

constexpr int kMinimumChannels = 16;

// Runs on the mixer's thread after each buffer is mixed: silence (the
// device's samples are signed, so zero) in place of what was mixed.
void silence(void* /*unused*/, Uint8* stream, int length) { SDL_memset(stream, 0, static_cast<std::size_t>(length)); }

}  // namespace

SdlAudio::~SdlAudio() {
    for (Sound& sound : sounds_) {
        if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
        if (sound.music != nullptr) Mix_FreeMusic(sound.music);
    }
}

bool SdlAudio::open() {
    if (open_) return true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    open_ = true;
    muted_ = true;
    Mix_SetPostMix(silence, nullptr);
    reserveChannels(kMinimumChannels);
    return true;
}

void SdlAudio::unmute() {
    if (!muted_) return;
    Mix_SetPostMix(nullptr, nullptr);
    muted_ = false;
}

SoundHandle SdlAudio::load(const std::string& file) {
    const auto known = handles_.find(file);
    const SoundHandle handle = known != handles_.end() ? known->second : decode(file);
    if (handle == -1) return -1;
    Sound& sound = sounds_[static_cast<std::size_t>(handle)];
    // Music plays on the mixer's music stream, not on channels.
    if (sound.music == nullptr && sound.plays.empty()) reservePlays(sound);
    sound.loaded = true;
    if (sound.chunk != nullptr) Mix_VolumeChunk(sound.chunk, MIX_MAX_VOLUME);
    sound.volume = MIX_MAX_VOLUME;
    if (musicPlaying(sound)) Mix_VolumeMusic(sound.volume);
    return handle;
}

SoundHandle SdlAudio::decode(const std::string& file) {
    Sound sound;
    if (open_) {
        sound.music = openMusic(file);
        if (sound.music != nullptr) sound.file = file;
        if (sound.music == nullptr) sound.chunk = Mix_LoadWAV(file.c_str());
        if (sound.music == nullptr && sound.chunk == nullptr) return -1;
    } else {
        SDL_RWops* readable = SDL_RWFromFile(file.c_str(), "rb");
        if (readable == nullptr) return -1;
        SDL_RWclose(readable);
    }
    sounds_.push_back(std::move(sound));
    const auto handle = static_cast<SoundHandle>(sounds_.size() - 1);
    handles_.emplace(file, handle);
    return handle;
}

Mix_Music* SdlAudio::openMusic(const std::string& file) const {
    // Opening a stream reads the file's headers only.
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) return nullptr;
    const Mix_MusicType type = Mix_GetMusicType(music);
    if ((type == MUS_OGG || type == MUS_MP3) && Mix_MusicDuration(music) > kStreamedSeconds) return music;
    Mix_FreeMusic(music);
    return nullptr;
}

int SdlAudio::play(SoundHandle handle, PlayMode mode) {
    Sound* sound = find(handle);
    if (sound == nullptr) return -1;
    if (sound->music != nullptr) {
        if (!otherMusicPlaying(*sound)) return playMusic(*sound, mode);
        if (!mixAsEffect(*sound)) return -1;
    }
    if (sound->chunk == nullptr) return 0;
    const int loops = mode == PlayMode::Loop ? -1 : 0;
    Play* slot = nullptr;
    for (Play& play : sound->plays) {
        if (!isPlaying(*sound, play)) play.channel = -1;
        if (play.channel == -1 && slot == nullptr) slot = &play;
    }
    int channel = -1;
    if (slot == nullptr) {
        // Every play is busy: restart the oldest.
        slot = &*std::min_element(sound->plays.begin(), sound->plays.end(),
                                  [](const Play& a, const Play& b) { return a.startedAt < b.startedAt; });
        channel = slot->channel;
        Mix_HaltChannel(channel);
    }
    channel = Mix_PlayChannel(channel, sound->chunk, loops);
    if (channel == -1) {
        slot->channel = -1;
        return -1;
    }
    slot->channel = channel;
    slot->startedAt = ++playCounter_;
    return 0;
}

int SdlAudio::playMusic(Sound& sound, PlayMode mode) {
    // From the start, in place of any music playing.
    Mix_VolumeMusic(sound.volume);
    if (Mix_PlayMusic(sound.music, mode == PlayMode::Loop ? -1 : 1) != 0) return -1;
    currentMusic_ = sound.music;
    Mix_VolumeMusic(sound.volume);
    return 0;
}

bool SdlAudio::otherMusicPlaying(const Sound& sound) const {
    return currentMusic_ != nullptr && currentMusic_ != sound.music && Mix_PlayingMusic() != 0;
}

bool SdlAudio::mixAsEffect(Sound& sound) {
    // Decoding takes a moment, once: only long sound effects get here.
    Mix_Chunk* chunk = Mix_LoadWAV(sound.file.c_str());
    if (chunk == nullptr) return false;
    Mix_FreeMusic(sound.music);
    sound.music = nullptr;
    sound.chunk = chunk;
    Mix_VolumeChunk(chunk, sound.volume);
    reservePlays(sound);
    return true;
}

void SdlAudio::reservePlays(Sound& sound) {
    // Each sound never holds more channels than it has plays, so with this
    // many channels a sound with an idle play always finds a free one.
    // Released sounds keep theirs, so a reload reserves no more.
    playsHeld_ += kSoundPlaysAtOnce;
    sound.plays.resize(kSoundPlaysAtOnce);
    reserveChannels(playsHeld_);
}

int SdlAudio::stop(SoundHandle handle) {
    Sound* sound = find(handle);
    if (sound == nullptr) return -1;
    if (musicPlaying(*sound)) Mix_HaltMusic();
    for (Play& play : sound->plays) {
        if (isPlaying(*sound, play)) Mix_HaltChannel(play.channel);
        play.channel = -1;
    }
    return 0;
}

int SdlAudio::setVolume(SoundHandle handle, int volume) {
    Sound* sound = find(handle);
    if (sound == nullptr) return -1;
    const int mixerVolume = std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255;
    if (sound->chunk != nullptr) Mix_VolumeChunk(sound->chunk, mixerVolume);
    sound->volume = mixerVolume;
    if (musicPlaying(*sound)) Mix_VolumeMusic(mixerVolume);
    return 0;
}

int SdlAudio::deleteAll() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (Sound& sound : sounds_) {
        sound.loaded = false;
        for (Play& play : sound.plays) play.channel = -1;
    }
    return 0;
}

void SdlAudio::pauseAll() {
    if (!open_) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void SdlAudio::resumeAll() {
    if (!open_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

bool SdlAudio::isStreamed(SoundHandle handle) const {
    if (handle < 0 || static_cast<std::size_t>(handle) >= sounds_.size()) return false;
    return sounds_[static_cast<std::size_t>(handle)].music != nullptr;
}

SdlAudio::Sound* SdlAudio::find(SoundHandle handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= sounds_.size()) return nullptr;
    Sound& sound = sounds_[static_cast<std::size_t>(handle)];
    return sound.loaded ? &sound : nullptr;
}

bool SdlAudio::isPlaying(const Sound& sound, const Play& play) const {
    // A channel may since have been taken by another sound.
    return play.channel >= 0 && Mix_Playing(play.channel) != 0 && Mix_GetChunk(play.channel) == sound.chunk;
}

bool SdlAudio::musicPlaying(const Sound& sound) const {
    return sound.music != nullptr && sound.music == currentMusic_ && Mix_PlayingMusic() != 0;
}

void SdlAudio::reserveChannels(int needed) {
    if (!open_ || needed <= channels_) return;
    channels_ = Mix_AllocateChannels(std::max(needed, channels_ * 2));
}

}  // namespace platform::sdl
