#pragma once
// The game's sounds through SDL_mixer, each able to sound
// `kSoundPlaysAtOnce` times at once.

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "platform/Kit.h"
#include "platform/sdl/GainRamp.h"
#include "platform/sdl/MusicClock.h"
#include "platform/sdl/StopFade.h"

namespace platform::sdl {

/// Every sound file loaded, decoded once and kept for the whole run; a file
/// keeps its handle (an index into the table) across `deleteAll`. Without
/// an audio device the game is silent: files that can be read still get
/// handles, and playing them does nothing.
///
/// Music is not decoded at load: an Ogg Vorbis or MP3 file that plays for
/// more than `kStreamedSeconds` is opened as a stream and decoded while it
/// plays, so a long piece costs neither start-up time nor memory for its
/// samples. Such a sound plays once at a time (one music plays at a time):
/// playing it again restarts it. Everything else
/// about it is as for any sound. Only one stream plays at a time, so a long
/// sound played while another one streams (a long sound effect over the
/// music) is decoded then and mixed as an effect from then on, rather than
/// cutting the music off.
///
/// Everything heard passes one gain after the mix, which glides to silence
/// or back within `kFadeMilliseconds`: at start-up (until `unmute`), while
/// sounds are held (`hold`) and while nothing is to be heard (`setAudible`).
/// So no sound starts or stops with a click.
class SdlAudio {
public:
    /// Ogg Vorbis and MP3 files longer than this are streamed; shorter ones
    /// (sound effects, which may overlap) are decoded at load.
    static constexpr double kStreamedSeconds = 1.0;
    /// How long the gain after the mix takes from full to silence or back.
    static constexpr int kFadeMilliseconds = 20;
    /// How long stopped music takes to fall silent (and the rest of the mix
    /// to dip and come back).
    static constexpr int kStopFadeMilliseconds = 6;

    /// Why sounds are held; they stay held while any reason holds them.
    enum class HoldReason : std::uint8_t {
        Player = 1,    ///< the shell's pause
        Inactive = 2,  ///< the window is inactive and the game waits for it
    };

    /// No sound yet and no audio device until `open`.
    SdlAudio() = default;
    /// Frees every decoded sound (the audio device must still be open).
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Opens the audio device (the SDL audio subsystem must be started),
    /// muted until `unmute`; false leaves the game silent.
    bool open();
    /// Lets the sounds be heard from now on, fading in. Until the first call
    /// nothing is, so what start-up plays and stops again makes no sound.
    void unmute();
    /// Loads a WAV, Ogg Vorbis or MP3 file that can play `kSoundPlaysAtOnce`
    /// times at once; -1 when it cannot be read or decoded. A file loaded
    /// before gives its handle back, loaded and at full volume, without being
    /// decoded again, and its plays in progress go on. A failure is tried
    /// again next time.
    SoundHandle load(const std::string& file);
    /// Plays from the start, once or looped; when all its plays are busy the
    /// oldest restarts. -1 for an invalid handle.
    int play(SoundHandle handle, PlayMode mode);
    /// Stops every play of the sound; -1 for an invalid handle. Music that
    /// is heard fades out over `kStopFadeMilliseconds` at the end of the
    /// next buffer the mixer mixes, and is halted there (StopFade).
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
    /// the fade is waited for here (about `kFadeMilliseconds`); in the browser,
    /// where the mixer runs between frames, `settle` pauses once it is done.
    void hold(HoldReason reason, bool held);
    /// Whether any reason holds the sounds.
    bool held() const { return holds_ != 0; }
    /// Whether the sounds are paused now (a hold whose fade is over).
    bool paused() const { return paused_; }
    /// Pauses the held sounds once their fade has reached silence; does
    /// nothing otherwise. Cheap: called at every look at the events.
    void settle();
    /// False: nothing is heard, while every sound plays on (frames run
    /// faster than real time). True (the default) lets them be heard again.
    void setAudible(bool audible);
    /// The player's mix on top of the volumes set by `setVolume`: streamed
    /// music at `musicPercent` (0 when `musicMuted`), every other sound at
    /// `effectsPercent`, both 0..100 (clamped).
    void setMix(int musicPercent, int effectsPercent, bool musicMuted);
    /// The mixer's volume (0..128) of the streamed music playing now.
    int musicVolume() const;
    /// Number of sound files held, released ones included.
    std::size_t count() const { return sounds_.size(); }
    /// Mixer channels reserved so far (0 without an audio device).
    int channels() const { return channels_; }
    /// Whether the sound is streamed music (false for an invalid handle).
    bool isStreamed(SoundHandle handle) const;
    /// How far the streamed music playing now has been heard, in frames of
    /// the game (60 a second) since it was last started; none without music
    /// playing or when its position cannot be trusted (MusicClock).
    std::optional<double> heardMusicFrames();
    /// The same in seconds.
    std::optional<double> heardMusicSeconds();
    /// True once after streamed music has been started, unless it was
    /// stopped since (the frame that started it then waits for nothing).
    bool takeMusicStart();

private:
    /// The gain after the mix, shared with the mixer's thread, which calls
    /// `applyGain` after each buffer it mixes.
    struct MixGain {
        /// How the device's samples are stored.
        enum class Samples : std::uint8_t { Int16, Float, Other };
        /// The ramp; the mixer's thread alone touches it once the device runs.
        GainRamp ramp;
        Samples samples = Samples::Int16;
        int bytesPerFrame = 4;
        int channels = 2;
        /// What the mixer is asked for: bit 0 set for full, silence
        /// otherwise; the other bits count the requests.
        std::atomic<std::uint32_t> request{0};
        /// The last request under which the mixer reached silence.
        std::atomic<std::uint32_t> silentUnder{0};
        /// How much music the mixer has mixed, and when.
        MusicClock music;
        /// Whether the music is to fade out at the end of the next buffer
        /// and be halted there. The mixer halts it while it holds the audio
        /// lock, which a new play of music waits for: a stop taken back
        /// (false) before that never halts the music played after it.
        std::atomic<bool> stopMusic{false};
        /// The mixer's thread alone touches it once the device runs.
        StopFade stopFade;

        /// Asks the mixer for full (true) or silence.
        void aim(bool up);
        /// Whether silence has been asked for and reached.
        bool quiet() const;
        static void SDLCALL applyGain(void* gain, Uint8* stream, int length);
        /// Puts the stop's fade and the ramp on a mixed buffer.
        template <typename Sample>
        void fade(Sample* samples, int frames, bool stopping);
    };

    struct Play {
        int channel = -1;             ///< mixer channel; -1 when idle
        std::uint64_t startedAt = 0;  ///< play counter value when it started
    };
    struct Sound {
        Mix_Chunk* chunk = nullptr;  ///< decoded samples; null for music or when silent
        Mix_Music* music = nullptr;  ///< the stream of a long piece of music, or null
        int volume = MIX_MAX_VOLUME;  ///< music only: the mixer's 0..128 volume
        std::vector<Play> plays;     ///< chunks only: `kSoundPlaysAtOnce` of them
        bool loaded = false;         ///< false from `deleteAll` until loaded again
        std::string file;            ///< music only: its file, to decode it if need be
    };

    SoundHandle decode(const std::string& file);
    Mix_Music* openMusic(const std::string& file) const;
    Sound* find(SoundHandle handle);
    bool isPlaying(const Sound& sound, const Play& play) const;
    bool musicPlaying(const Sound& sound) const;
    int playMusic(Sound& sound, PlayMode mode);
    bool otherMusicPlaying(const Sound& sound) const;
    bool mixAsEffect(Sound& sound);
    void reservePlays(Sound& sound);
    void reserveChannels(int needed);
    int musicVolumeOf(const Sound& sound) const;
    void applyMusicVolume();
    void aimGain();
    void pauseNow();
    void haltMusic();
    void askMusicStop(bool stop);

    bool open_ = false;
    bool muted_ = false;
    bool audible_ = true;
    bool paused_ = false;
    /// HoldReason bits.
    std::uint8_t holds_ = 0;
    int musicPercent_ = 100;
    int effectsPercent_ = 100;
    MixGain gain_;
    /// The music last started (it may have stopped since); null for none.
    Mix_Music* currentMusic_ = nullptr;
    /// Whether music was started since `takeMusicStart` last looked.
    bool musicStarted_ = false;
    /// Where the music was heard when the sounds were held, to go on from
    /// there rather than from where the fade out left the mixer.
    std::optional<double> heardWhenHeld_;
    std::vector<Sound> sounds_;
    /// The handle of each file loaded, by its path.
    std::unordered_map<std::string, SoundHandle> handles_;
    int channels_ = 0;
    int playsHeld_ = 0;  ///< plays of every sound held, released ones included
    std::uint64_t playCounter_ = 0;
};

}  // namespace platform::sdl
