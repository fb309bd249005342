#pragma once
// The music the game's frames follow, streamed from its file while it plays.

#include <optional>
#include <string>
#include <utility>

#include <SDL_mixer.h>

#include "platform/Kit.h"
#include "platform/sdl/MixOutput.h"
#include "platform/sdl/MusicTiming.h"

namespace platform::sdl {

/// The one piece of music, the file the shell names (ShellKit's
/// `followMusic`). It is opened as a stream when loaded, reading only its
/// headers, and decoded while it plays on SDL_mixer's music stream, so a
/// long piece costs neither start-up time nor memory for its samples. It
/// plays once at a time: playing it again restarts it. Held, it pauses and
/// later goes on from the sample heard when the hold began, so that the
/// frames resume on its beat. Its starts, stops and moves are told to the
/// music's timing.
class MusicStream {
public:
    /// Stops go through `output`'s fade; `timing` hears of starts, stops and
    /// moves. Both must outlive the stream.
    MusicStream(MixOutput& output, MusicTiming& timing) : output_(output), timing_(timing) {}
    /// Frees the stream (the audio device must still be open).
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    /// The file that is the music, as it will be loaded; empty for none.
    void name(std::string file) { name_ = std::move(file); }
    /// The file that is the music; empty for none.
    const std::string& name() const { return name_; }
    /// Whether `file` is the music.
    bool names(const std::string& file) const { return !file.empty() && file == name_; }
    /// Opens `file` as the stream when it is the named music and an Ogg
    /// Vorbis or MP3 file; false otherwise (it is then a sound like any
    /// other). The audio device must be open.
    bool open(const std::string& file);

    /// Plays from the start, once or looped, in place of any play of it
    /// (paused when `paused`); -1 when the mixer cannot, or when it is not
    /// open (its file never came).
    int play(PlayMode mode, bool paused);
    /// Stops it when it plays: faded out over the end of the mixer's next
    /// buffer when `fade`, at once otherwise.
    void stop(bool fade);
    /// Halts the music stream at once, whatever plays on it.
    void halt();
    /// The mixer's volume (0..128) of the music, now and for its next plays.
    void setVolume(int volume);

    /// The sounds begin to be held: the music is to go on from where it is
    /// heard now.
    void holding();
    /// Pauses it, moved back to where it was heard when the hold began.
    void pause();
    /// Lets it go on.
    void resume() { Mix_ResumeMusic(); }

private:
    /// Whether the music plays (or is paused) on the mixer's stream now.
    bool playing() const { return current_ && Mix_PlayingMusic() != 0; }

    MixOutput& output_;
    MusicTiming& timing_;
    std::string name_;
    Mix_Music* stream_ = nullptr;
    /// Whether the mixer's stream was last given to this music: false once
    /// it is halted, or while a stop fades it out.
    bool current_ = false;
    int volume_ = MIX_MAX_VOLUME;
    /// Where the music was heard when the sounds were held, to go on from
    /// there rather than from where the fade out left the mixer.
    std::optional<double> heardWhenHeld_;
};

}  // namespace platform::sdl
