#include "platform/sdl/MusicStream.h"

#include <cmath>
#include <utility>

#include "platform/sdl/MusicSeek.h"

namespace platform::sdl {

MusicStream::~MusicStream() {
    if (stream_ != nullptr) Mix_FreeMusic(stream_);
}

bool MusicStream::open(const std::string& file) {
    if (!names(file) || stream_ != nullptr) return false;
    // Opening a stream reads the file's headers only.
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) return false;
    const Mix_MusicType type = Mix_GetMusicType(music);
    if (type != MUS_OGG && type != MUS_MP3) {
        Mix_FreeMusic(music);
        return false;
    }
    stream_ = music;
    return true;
}

int MusicStream::play(PlayMode mode, bool paused) {
    if (stream_ == nullptr) return -1;
    // From the start, in place of any play of it (a stop asked for just
    // before is then no longer the mixer's to make).
    output_.askMusicStop(false);
    Mix_VolumeMusic(volume_);
    // The count starts at the first buffer the music is mixed into.
    timing_.musicStarting();
    if (Mix_PlayMusic(stream_, mode == PlayMode::Loop ? -1 : 1) != 0) return -1;
    timing_.musicStarted();
    if (paused) Mix_PauseMusic();
    current_ = true;
    Mix_VolumeMusic(volume_);
    return 0;
}

void MusicStream::stop(bool fade) {
    if (!playing()) return;
    if (!fade) {
        halt();
        return;
    }
    output_.askMusicStop(true);
    // The mixer halts it; meanwhile it is not this program's music.
    current_ = false;
    timing_.musicStopped();
}

void MusicStream::halt() {
    output_.askMusicStop(false);
    Mix_HaltMusic();
    current_ = false;
    // What the mixer last said of the music no longer holds, and music
    // started in this frame is never heard.
    timing_.musicStopped();
}

void MusicStream::setVolume(int volume) {
    volume_ = volume;
    if (playing()) Mix_VolumeMusic(volume_);
}

void MusicStream::holding() { heardWhenHeld_ = timing_.heardSeconds(); }

void MusicStream::pause() {
    Mix_PauseMusic();
    // The music goes on from the sample heard when the game paused, not from
    // the buffer and the fade mixed after it: the frames resume on its beat.
    const std::optional<double> heard = std::exchange(heardWhenHeld_, std::nullopt);
    if (!heard || *heard < 0 || !playing()) return;
    const double length = Mix_MusicDuration(stream_);
    if (length <= 0) return;
    // What SDL_mixer decoded beyond the mix comes first after the seek:
    // counted from that much before the sample sought, the clock meets the
    // sample when it is heard (what comes first is mostly under the fade-in).
    const double beyond = decodedBeyondMix(Mix_GetMusicPosition(stream_), timing_.musicMixedSeconds(), length);
    if (Mix_SetMusicPosition(std::fmod(*heard, length)) == 0) timing_.musicMovedTo(*heard - beyond);
}

}  // namespace platform::sdl
