#include "platform/sdl/SdlAudio.h"

#include <algorithm>

#include <SDL.h>

namespace platform::sdl {
namespace {

// The longest a hold waits for its fade: a stalled device is not waited for.
constexpr Uint32 kLongestFadeWaitMilliseconds = 100;

// In the browser the mixer runs on the program's own thread, between
// frames: waiting for it would wait forever.
#ifdef __EMSCRIPTEN__
constexpr bool kMixerRunsMeanwhile = false;
#else
constexpr bool kMixerRunsMeanwhile = true;
#endif

// The device's buffer, in sample frames: 46 ms. With half that, PulseAudio's
// stream ran dry 4 to 15 times in two minutes on a quiet machine, each time
// putting the music 5 to 15 ms later than the music clock could tell; with
// this, 0 to 2 times.
constexpr int kBufferFrames = 2048;

}  // namespace

bool SdlAudio::open() {
    if (open_) return true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) return false;
    open_ = true;
    muted_ = true;
    // The device may have taken another rate or number of channels; the
    // format is the one asked for, but a ramp per sample needs to know.
    int rate = 44100;
    Uint16 format = MIX_DEFAULT_FORMAT;
    int channels = 2;
    Mix_QuerySpec(&rate, &format, &channels);
    timing_.open(rate, SDL_GetCurrentAudioDriver());
    output_.open(rate, format, channels, timing_);
    Mix_MasterVolume(mix_.effectsVolume());
    bank_.open();
    channels_.open();
    return true;
}

void SdlAudio::unmute() {
    if (!muted_) return;
    muted_ = false;
    aimGain();
}

void SdlAudio::aimGain() {
    if (open_) output_.aim(!muted_ && audible_ && holds_ == 0);
}

SoundHandle SdlAudio::load(const std::string& file) {
    SoundHandle handle = bank_.handleOf(file);
    if (handle == -1) {
        // The music is streamed, from its file once it is there; every
        // other sound is decoded.
        const bool streamed = open_ && (music_.open(file) || (musicComing_ && music_.names(file)));
        handle = bank_.add(file, streamed);
        if (handle == -1) return -1;
        if (streamed) {
            musicHandle_ = handle;
        } else {
            channels_.addSound(handle);
        }
    }
    bank_.reload(handle);
    if (handle == musicHandle_) applyMusicVolume();
    return handle;
}

void SdlAudio::musicComing(bool coming) {
    const bool came = musicComing_ && !coming;
    musicComing_ = coming;
    if (came && musicHandle_ != -1) music_.open(music_.name());
}

int SdlAudio::play(SoundHandle handle, PlayMode mode) {
    if (!bank_.loaded(handle)) return -1;
    if (handle == musicHandle_) return music_.play(mode, paused_);
    Mix_Chunk* chunk = bank_.chunk(handle);
    if (chunk == nullptr) return 0;
    return channels_.play(handle, chunk, mode, paused_);
}

int SdlAudio::stop(SoundHandle handle) {
    if (!bank_.loaded(handle)) return -1;
    if (handle == musicHandle_) {
        // Paused or unheard music halts at once: nothing of it is heard.
        music_.stop(!paused_ && !muted_ && output_.fadesMusicOut());
    } else {
        channels_.stop(handle, bank_.chunk(handle));
    }
    return 0;
}

int SdlAudio::setVolume(SoundHandle handle, int volume) {
    if (!bank_.loaded(handle)) return -1;
    bank_.setVolume(handle, std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255);
    if (handle == musicHandle_) applyMusicVolume();
    return 0;
}

int SdlAudio::deleteAll() {
    channels_.haltAll();
    if (open_) music_.halt();
    bank_.releaseAll();
    return 0;
}

void SdlAudio::hold(HoldReason reason, bool held) {
    const bool before = holds_ != 0;
    const auto bit = static_cast<std::uint8_t>(reason);
    holds_ = static_cast<std::uint8_t>(held ? holds_ | bit : holds_ & ~bit);
    const bool now = holds_ != 0;
    if (!open_ || before == now) return;
    aimGain();
    if (now) {
        music_.holding();
        if (!kMixerRunsMeanwhile) return;
        for (Uint32 waited = 0; !output_.quiet() && waited < kLongestFadeWaitMilliseconds; ++waited) SDL_Delay(1);
        pauseNow();
        return;
    }
    if (paused_) {
        channels_.resumeAll();
        music_.resume();
        paused_ = false;
    }
}

void SdlAudio::settle() {
    if (holds_ != 0 && !paused_ && output_.quiet()) pauseNow();
}

void SdlAudio::pauseNow() {
    channels_.pauseAll();
    music_.pause();
    paused_ = true;
}

void SdlAudio::setAudible(bool audible) {
    audible_ = audible;
    aimGain();
}

void SdlAudio::setMix(int musicPercent, int effectsPercent, bool musicMuted) {
    mix_.set(musicPercent, effectsPercent, musicMuted);
    if (!open_) return;
    Mix_MasterVolume(mix_.effectsVolume());
    applyMusicVolume();
}

void SdlAudio::applyMusicVolume() {
    if (musicHandle_ != -1) music_.setVolume(mix_.musicVolume(bank_.volume(musicHandle_)));
}

}  // namespace platform::sdl
