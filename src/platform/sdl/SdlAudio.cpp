#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include <SDL.h>

#include "platform/sdl/BrowserPage.h"
#include "platform/sdl/MusicSeek.h"

namespace platform::sdl {
namespace {

constexpr int kMinimumChannels = 16;
// The game's frames a second, the unit the frame pacing counts music in.
constexpr double kFramesPerSecond = 60.0;
// The longest a hold waits for its fade: a stalled device is not waited for.
constexpr Uint32 kLongestFadeWaitMilliseconds = 100;

// In the browser the mixer runs on the program's own thread, between
// frames: waiting for it would wait forever.
#ifdef __EMSCRIPTEN__
constexpr bool kMixerRunsMeanwhile = false;
#else
constexpr bool kMixerRunsMeanwhile = true;
#endif

int percentOf(int percent) { return std::clamp(percent, 0, 100); }

// The device's buffer, in sample frames: 46 ms. With half that, PulseAudio's
// stream ran dry 4 to 15 times in two minutes on a quiet machine, each time
// putting the music 5 to 15 ms later than the music clock could tell; with
// this, 0 to 2 times.
constexpr int kBufferFrames = 2048;

// The output latency after the latest bound, in buffers, by SDL's audio
// driver. A sound server (PulseAudio, PipeWire) takes each buffer as soon as
// it has room for it, so the latest bound is when it is heard: none. Measured
// on PulseAudio's null sink with its latency at 2, 5 and 10 ms, the steps
// then come 1 ms before their beats as the sink plays them. Other devices
// play one buffer while the next is mixed.
double outputLatencyBuffers(const char* driver) {
    if (driver != nullptr && (SDL_strcmp(driver, "pulseaudio") == 0 || SDL_strcmp(driver, "pipewire") == 0)) return 0;
    return 1;
}

}  // namespace

void SdlAudio::MixGain::aim(bool up) {
    const std::uint32_t last = request.load(std::memory_order_relaxed);
    request.store(((last | 1u) + 1u) | (up ? 1u : 0u), std::memory_order_release);
}

bool SdlAudio::MixGain::quiet() const {
    const std::uint32_t asked = request.load(std::memory_order_acquire);
    return (asked & 1u) == 0 && silentUnder.load(std::memory_order_acquire) == asked;
}

// Runs on the mixer's thread after each buffer is mixed.
void SDLCALL SdlAudio::MixGain::applyGain(void* data, Uint8* stream, int length) {
    MixGain& gain = *static_cast<MixGain*>(data);
    const std::uint32_t asked = gain.request.load(std::memory_order_acquire);
    gain.ramp.aim((asked & 1u) != 0);
    const int frames = length / gain.bytesPerFrame;
    // Music asked to stop ends this buffer faded out; the next buffer has
    // none, and the rest of the mix rises again in it.
    const bool stopping = gain.stopMusic.exchange(false, std::memory_order_acq_rel) && Mix_PlayingMusic() != 0;
    switch (gain.samples) {
        case Samples::Int16:
            gain.fade(reinterpret_cast<std::int16_t*>(stream), frames, stopping);
            break;
        case Samples::Float:
            gain.fade(reinterpret_cast<float*>(stream), frames, stopping);
            break;
        case Samples::Other:
            // No ramp for a format the device was not opened with: on or off.
            for (int frame = 0; frame < frames; ++frame) gain.ramp.step();
            if (!gain.ramp.passing()) SDL_memset(stream, 0, static_cast<std::size_t>(length));
            break;
    }
    if (stopping) Mix_HaltMusic();
    if (gain.ramp.silent()) gain.silentUnder.store(asked, std::memory_order_release);
    // The mixer holds the audio lock here: asking about the music is safe.
    const MusicClock::Clock::time_point now = MusicClock::Clock::now();
    std::optional<MusicClock::Clock::time_point> heardAt;
    if (const std::optional<double> until = secondsUntilBufferHeard()) {
        heardAt = now + std::chrono::duration_cast<MusicClock::Clock::duration>(std::chrono::duration<double>(*until));
    }
    gain.music.mixed(frames, Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0, now, heardAt);
}

template <typename Sample>
void SdlAudio::MixGain::fade(Sample* samples, int frames, bool stopping) {
    if (stopping) {
        stopFade.close(samples, frames, channels);
    } else if (!stopFade.passing()) {
        stopFade.open(samples, frames, channels);
    }
    ramp.apply(samples, frames, channels);
}

SdlAudio::~SdlAudio() {
    // The mixer's thread must not reach the gain once it is gone.
    if (open_) Mix_SetPostMix(nullptr, nullptr);
    for (Sound& sound : sounds_) {
        if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
        if (sound.music != nullptr) Mix_FreeMusic(sound.music);
    }
}

bool SdlAudio::open() {
    if (open_) return true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) return false;
    open_ = true;
    muted_ = true;
    // The device may have taken another rate or number of channels; the
    // format is the one asked for, but a ramp per sample needs to know.
    int frequency = 44100;
    Uint16 format = MIX_DEFAULT_FORMAT;
    int channels = 2;
    Mix_QuerySpec(&frequency, &format, &channels);
    gain_.channels = std::max(channels, 1);
    gain_.samples = format == AUDIO_S16SYS ? MixGain::Samples::Int16
                    : format == AUDIO_F32SYS ? MixGain::Samples::Float
                                             : MixGain::Samples::Other;
    gain_.bytesPerFrame = std::max(static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8, 1) * gain_.channels;
    gain_.ramp = GainRamp(frequency * kFadeMilliseconds / 1000);
    gain_.stopFade = StopFade(frequency * kStopFadeMilliseconds / 1000);
    gain_.music.setRate(frequency);
    gain_.music.setLatencyBuffers(outputLatencyBuffers(SDL_GetCurrentAudioDriver()));
    Mix_SetPostMix(MixGain::applyGain, &gain_);
    watchSoundBuffers();
    Mix_MasterVolume(effectsPercent_ * MIX_MAX_VOLUME / 100);
    reserveChannels(kMinimumChannels);
    return true;
}

void SdlAudio::unmute() {
    if (!muted_) return;
    muted_ = false;
    aimGain();
}

void SdlAudio::aimGain() {
    if (open_) gain_.aim(!muted_ && audible_ && holds_ == 0);
}

void SdlAudio::hold(HoldReason reason, bool held) {
    const bool before = holds_ != 0;
    const auto bit = static_cast<std::uint8_t>(reason);
    holds_ = static_cast<std::uint8_t>(held ? holds_ | bit : holds_ & ~bit);
    const bool now = holds_ != 0;
    if (!open_ || before == now) return;
    aimGain();
    if (now) heardWhenHeld_ = gain_.music.heardSeconds(MusicClock::Clock::now());
    if (now) {
        if (!kMixerRunsMeanwhile) return;
        for (Uint32 waited = 0; !gain_.quiet() && waited < kLongestFadeWaitMilliseconds; ++waited) SDL_Delay(1);
        pauseNow();
        return;
    }
    if (paused_) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
        paused_ = false;
    }
}

void SdlAudio::settle() {
    if (holds_ != 0 && !paused_ && gain_.quiet()) pauseNow();
}

void SdlAudio::pauseNow() {
    Mix_Pause(-1);
    Mix_PauseMusic();
    paused_ = true;
    // The music goes on from the sample heard when the game paused, not from
    // the buffer and the fade mixed after it: the frames resume on its beat.
    const std::optional<double> heard = std::exchange(heardWhenHeld_, std::nullopt);
    if (!heard || *heard < 0 || currentMusic_ == nullptr || Mix_PlayingMusic() == 0) return;
    const double length = Mix_MusicDuration(currentMusic_);
    if (length <= 0) return;
    // What SDL_mixer decoded beyond the mix comes first after the seek:
    // counted from that much before the sample sought, the clock meets the
    // sample when it is heard (what comes first is mostly under the fade-in).
    const double beyond =
        decodedBeyondMix(Mix_GetMusicPosition(currentMusic_), gain_.music.mixedMusicSeconds(), length);
    if (Mix_SetMusicPosition(std::fmod(*heard, length)) == 0) gain_.music.moveTo(*heard - beyond);
}

void SdlAudio::setAudible(bool audible) {
    audible_ = audible;
    aimGain();
}

void SdlAudio::setMix(int musicPercent, int effectsPercent, bool musicMuted) {
    musicPercent_ = musicMuted ? 0 : percentOf(musicPercent);
    effectsPercent_ = percentOf(effectsPercent);
    if (!open_) return;
    Mix_MasterVolume(effectsPercent_ * MIX_MAX_VOLUME / 100);
    applyMusicVolume();
}

int SdlAudio::musicVolumeOf(const Sound& sound) const { return sound.volume * musicPercent_ / 100; }

int SdlAudio::musicVolume() const { return open_ ? Mix_VolumeMusic(-1) : 0; }

void SdlAudio::applyMusicVolume() {
    for (const Sound& sound : sounds_) {
        if (musicPlaying(sound)) Mix_VolumeMusic(musicVolumeOf(sound));
    }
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
    if (musicPlaying(sound)) Mix_VolumeMusic(musicVolumeOf(sound));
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
    if (paused_) Mix_Pause(channel);
    slot->channel = channel;
    slot->startedAt = ++playCounter_;
    return 0;
}

int SdlAudio::playMusic(Sound& sound, PlayMode mode) {
    // From the start, in place of any music playing (a stop asked for just
    // before is then no longer the mixer's to make).
    askMusicStop(false);
    Mix_VolumeMusic(musicVolumeOf(sound));
    // The clock starts counting at the first buffer the music is mixed into.
    gain_.music.start();
    if (Mix_PlayMusic(sound.music, mode == PlayMode::Loop ? -1 : 1) != 0) return -1;
    musicStarted_ = true;
    if (paused_) Mix_PauseMusic();
    currentMusic_ = sound.music;
    Mix_VolumeMusic(musicVolumeOf(sound));
    return 0;
}

std::optional<double> SdlAudio::heardMusicSeconds() {
    if (!open_) return std::nullopt;
    return gain_.music.heardSeconds(MusicClock::Clock::now());
}

std::optional<double> SdlAudio::heardMusicFrames() {
    const std::optional<double> seconds = heardMusicSeconds();
    if (!seconds) return std::nullopt;
    return *seconds * kFramesPerSecond;
}

bool SdlAudio::takeMusicStart() {
    const bool started = musicStarted_;
    musicStarted_ = false;
    return started;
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
    if (musicPlaying(*sound)) {
        // Paused or unheard music halts at once: nothing of it is heard.
        if (paused_ || muted_ || gain_.samples == MixGain::Samples::Other || gain_.quiet()) {
            haltMusic();
        } else {
            askMusicStop(true);
            // The mixer halts it; meanwhile it is not this program's music.
            currentMusic_ = nullptr;
            gain_.music.start();
        }
        // Stopped in the frame that started it, it is never heard.
        musicStarted_ = false;
    }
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
    if (musicPlaying(*sound)) Mix_VolumeMusic(musicVolumeOf(*sound));
    return 0;
}

int SdlAudio::deleteAll() {
    if (open_) {
        Mix_HaltChannel(-1);
        haltMusic();
    }
    for (Sound& sound : sounds_) {
        sound.loaded = false;
        for (Play& play : sound.plays) play.channel = -1;
    }
    return 0;
}

void SdlAudio::haltMusic() {
    askMusicStop(false);
    Mix_HaltMusic();
    // What the mixer last said of the music no longer holds, and music
    // started in this frame is never heard.
    gain_.music.start();
    musicStarted_ = false;
}

void SdlAudio::askMusicStop(bool stop) { gain_.stopMusic.store(stop, std::memory_order_release); }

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
