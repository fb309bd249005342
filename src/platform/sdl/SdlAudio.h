#pragma once
// The game's sounds through SDL_mixer: the kit's sound calls, and the
// shell's hold and mix, over the parts that each do one job.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Kit.h"
#include "platform/sdl/ChannelPlays.h"
#include "platform/sdl/MixOutput.h"
#include "platform/sdl/MusicStream.h"
#include "platform/sdl/MusicTiming.h"
#include "platform/sdl/SoundBank.h"
#include "platform/sdl/SoundMix.h"

namespace platform::sdl {

/// Every sound file loaded gets a handle in the table (SoundBank) and is
/// decoded there once, except the music the shell names (`followMusic`),
/// which is streamed from its file while it plays (MusicStream) and whose
/// timing the frames follow (MusicTiming). The decoded sounds play on the
/// mixer's channels, each up to `kSoundPlaysAtOnce` times at once
/// (ChannelPlays). The player's mix sets the music's and the other sounds'
/// gains (SoundMix). Everything heard passes one gain after the mix
/// (MixOutput), which glides to silence or back: at start-up (until
/// `unmute`), while the sounds are held (`hold`) and while nothing is to be
/// heard (`setAudible`), so that no sound starts or stops with a click.
/// Without an audio device the game is silent: files that can be read still
/// get handles, and playing them does nothing. In the page the music may
/// still be downloading when it is loaded (`musicComing`).
class SdlAudio {
public:
    /// Why sounds are held; they stay held while any reason holds them.
    enum class HoldReason : std::uint8_t {
        Player = 1,    ///< the shell's pause
        Inactive = 2,  ///< the window is inactive and the game waits for it
    };

    /// No sound yet and no audio device until `open`; the music's starts,
    /// stops and what the mixer mixed go to `timing`, which must outlive it.
    explicit SdlAudio(MusicTiming& timing) : timing_(timing), music_(output_, timing) {}
    /// Frees every sound (the audio device must still be open).
    ~SdlAudio() { output_.close(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Opens the audio device (the SDL audio subsystem must be started),
    /// muted until `unmute`; false leaves the game silent.
    bool open();
    /// Lets the sounds be heard from now on, fading in. Until the first call
    /// nothing is, so what start-up plays and stops again makes no sound.
    void unmute();
    /// The file (its path as `load` gets it) that is the music from now on,
    /// streamed and followed by the frames; empty for none. It applies to
    /// the file's first load.
    void followMusic(std::string file) { music_.name(std::move(file)); }
    /// The music's file, as `followMusic` named it.
    const std::string& followedMusic() const { return music_.name(); }
    /// Whether the music's file is still coming (the page downloads it
    /// after the title). Meanwhile a load of the music gives its handle
    /// without its file; when it stops coming the music is opened from the
    /// file, there now or never (the music then stays silent: playing it
    /// gives -1, as for a music that cannot be read).
    void musicComing(bool coming);
    /// Loads a WAV, Ogg Vorbis or MP3 file that can play `kSoundPlaysAtOnce`
    /// times at once (the music once); -1 when it cannot be read or
    /// decoded. A file loaded before gives its handle back, loaded and at
    /// full volume, without being decoded again, and its plays in progress
    /// go on. A failure is tried again next time.
    SoundHandle load(const std::string& file);
    /// Plays from the start, once or looped; when all its plays are busy the
    /// oldest restarts (the music restarts). -1 for an invalid handle.
    int play(SoundHandle handle, PlayMode mode);
    /// Stops every play of the sound; -1 for an invalid handle. Music that
    /// is heard fades out at the end of the next buffer the mixer mixes, and
    /// is halted there (MixOutput).
    int stop(SoundHandle handle);
    /// Volume on a 0..255 scale (clamped); -1 for an invalid handle.
    int setVolume(SoundHandle handle, int volume);
    /// Stops every play and releases every handle until its file is loaded
    /// again; the decoded sounds and their channels are kept for that.
    int deleteAll();
    /// Holds every sound for `reason` (true) or lets it go (false). The first
    /// reason fades everything out and then pauses it, music included, so
    /// that it goes on from there; plays started meanwhile start paused. When
    /// the last reason goes the sounds go on, fading in. Outside the browser
    /// the fade is waited for here (about MixOutput::kFadeMilliseconds); in
    /// the browser, where the mixer runs between frames, `settle` pauses
    /// once it is done.
    void hold(HoldReason reason, bool held);
    /// Pauses the held sounds once their fade has reached silence; does
    /// nothing otherwise. Cheap: called at every look at the events.
    void settle();
    /// False: nothing is heard, while every sound plays on (frames run
    /// faster than real time). True (the default) lets them be heard again.
    void setAudible(bool audible);
    /// The player's mix on top of the volumes set by `setVolume` (SoundMix):
    /// the music at `musicPercent` (0 when `musicMuted`), every other sound
    /// at `effectsPercent`, both 0..100 (clamped).
    void setMix(int musicPercent, int effectsPercent, bool musicMuted);

private:
    void aimGain();
    void pauseNow();
    void applyMusicVolume();

    MusicTiming& timing_;
    MixOutput output_;
    SoundMix mix_;
    SoundBank bank_;
    ChannelPlays channels_;
    MusicStream music_;
    /// The music's handle once loaded; -1 before.
    SoundHandle musicHandle_ = -1;
    bool open_ = false;
    bool muted_ = false;
    bool audible_ = true;
    bool paused_ = false;
    bool musicComing_ = false;
    /// HoldReason bits.
    std::uint8_t holds_ = 0;
};

}  // namespace platform::sdl
