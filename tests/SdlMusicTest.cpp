// The music in the SDL backend's sounds: the file named as the music is
// streamed from its file while it plays instead of decoded at load, one play
// at a time, its starts told to the music's timing, and otherwise a sound
// like any other (handles, volume, stop, release, pause); every other file is
// decoded, whatever its length. On SDL's silent "dummy" audio driver.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <string>

#include "SdlAudioFixture.h"
#include "TempFolder.h"
#include "platform/sdl/MixOutput.h"
#include "platform/sdl/MusicStream.h"
#include "platform/sdl/MusicTiming.h"

namespace {

// The mixer on the silent audio driver, its sounds unmuted, the test music
// named as the music.
class SdlMusic : public UnmutedSdlAudioFixture {};

// Heard music asked to stop fades out in the next buffer the mixer mixes,
// which halts it: waits (a second at most) for that.
bool musicHalts() {
    for (int waited = 0; waited < 1000 && Mix_PlayingMusic() != 0; ++waited) SDL_Delay(1);
    return Mix_PlayingMusic() == 0;
}

// Whether the music's timing comes to tell how far the music has been heard
// within `milliseconds` of buffers mixed in real time.
bool heardWithin(platform::sdl::MusicTiming& timing, int milliseconds) {
    for (int waited = 0; waited < milliseconds; ++waited) {
        if (timing.heardSeconds()) return true;
        SDL_Delay(1);
    }
    return timing.heardSeconds().has_value();
}

}  // namespace

TEST_F(SdlMusic, TheNamedMusicIsStreamedAndEveryOtherSoundIsDecoded) {
    const int channels = Mix_AllocateChannels(-1);
    ASSERT_EQ(channels, 16) << "the channels reserved at first";
    const platform::SoundHandle music = audio->load(kTestMusic);
    const platform::SoundHandle effect = audio->load(kTestEffect);
    // The same file by another path is not the music: a long sound effect.
    const platform::SoundHandle longEffect = audio->load(TESSELLUX_TEST_DATA "/kit/../kit/music.ogg");
    ASSERT_NE(music, -1) << Mix_GetError();
    ASSERT_NE(effect, -1) << Mix_GetError();
    ASSERT_NE(longEffect, -1) << Mix_GetError();
    EXPECT_NE(longEffect, music);
    EXPECT_EQ(audio->load(kTestMusic), music) << "the same file keeps its handle";

    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    EXPECT_NE(Mix_PlayingMusic(), 0) << "the music plays on the mixer's music stream";
    EXPECT_EQ(Mix_Playing(-1), 0) << "and on no channel";
    for (const platform::SoundHandle decoded : {effect, longEffect}) {
        SCOPED_TRACE(decoded);
        ASSERT_EQ(audio->play(decoded, platform::PlayMode::Loop), 0);
        EXPECT_EQ(Mix_Playing(-1), 1) << "a decoded sound plays on a channel";
        EXPECT_NE(Mix_PlayingMusic(), 0) << "beside the music";
        ASSERT_EQ(audio->stop(decoded), 0);
    }
    // Five decoded sounds take the 15 plays of the first 16 channels; had the
    // music its 3 too, there would be more channels.
    for (const char* spelling : {"/game/Data/./land.wav", "/game/./Data/land.wav", "/./game/Data/land.wav"}) {
        ASSERT_NE(audio->load(TESSELLUX_TEST_DATA + std::string(spelling)), -1) << Mix_GetError();
    }
    EXPECT_EQ(Mix_AllocateChannels(-1), channels) << "the music reserves no channel";
}

TEST_F(SdlMusic, MusicPlaysStopsAndRestartsFromTheStart) {
    const platform::SoundHandle music = audio->load(kTestMusic);
    ASSERT_NE(music, -1) << Mix_GetError();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);
    EXPECT_EQ(audio->play(music, platform::PlayMode::Loop), 0) << "a second play restarts it";
    EXPECT_NE(Mix_PlayingMusic(), 0);
    EXPECT_EQ(audio->stop(music), 0);
    EXPECT_TRUE(musicHalts());
    EXPECT_EQ(audio->stop(music), 0) << "stopping a stopped sound is no error";
    EXPECT_EQ(audio->play(music, platform::PlayMode::Once), 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);
}

TEST_F(SdlMusic, VolumeFollowsTheHandleAndEveryLoadRestoresIt) {
    const platform::SoundHandle music = audio->load(kTestMusic);
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(audio->setVolume(music, 255 / 2), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), (255 / 2) * MIX_MAX_VOLUME / 255);
    EXPECT_EQ(audio->load(kTestMusic), music);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "a load sets full volume";
    EXPECT_NE(Mix_PlayingMusic(), 0) << "and the play goes on";

    // A volume set while stopped is the volume of the next play.
    EXPECT_EQ(audio->stop(music), 0);
    EXPECT_EQ(audio->setVolume(music, 0), 0);
    EXPECT_EQ(audio->play(music, platform::PlayMode::Once), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST_F(SdlMusic, ReleasedMusicStopsAndDoesNothingUntilLoadedAgain) {
    const platform::SoundHandle music = audio->load(kTestMusic);
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    EXPECT_EQ(audio->deleteAll(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(audio->play(music, platform::PlayMode::Loop), -1);
    EXPECT_EQ(audio->stop(music), -1);
    EXPECT_EQ(audio->setVolume(music, 255), -1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(audio->load(kTestMusic), music);
    EXPECT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);
}

// The frame that starts the music is shown when the music is first heard;
// music stopped again before that frame ends is never heard, and the frame
// must not wait for it (the title starts and stops the play field's music
// before its first frame).
TEST_F(SdlMusic, MusicStoppedInTheFrameThatStartedItIsNoStart) {
    const platform::SoundHandle music = audio->load(kTestMusic);
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    EXPECT_TRUE(timing.takeStart());
    EXPECT_FALSE(timing.takeStart()) << "a start is taken once";

    const struct {
        const char* how;
        int (*stop)(platform::sdl::SdlAudio&, platform::SoundHandle);
    } stops[] = {
        {"stopped", [](platform::sdl::SdlAudio& a, platform::SoundHandle m) { return a.stop(m); }},
        {"every sound released", [](platform::sdl::SdlAudio& a, platform::SoundHandle) { return a.deleteAll(); }},
    };
    for (const auto& each : stops) {
        SCOPED_TRACE(each.how);
        ASSERT_EQ(audio->load(kTestMusic), music);
        ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
        ASSERT_EQ(each.stop(*audio, music), 0);
        EXPECT_FALSE(timing.takeStart());
    }
}

TEST_F(SdlMusic, AHoldPausesTheMusicToo) {
    const platform::SoundHandle music = audio->load(kTestMusic);
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    audio->hold(platform::sdl::SdlAudio::HoldReason::Inactive, true);
    EXPECT_NE(Mix_PausedMusic(), 0);
    audio->hold(platform::sdl::SdlAudio::HoldReason::Inactive, false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);
}

TEST_F(SdlMusic, ALongSoundPlayedOverTheMusicIsMixedAndNeverTakesTheStream) {
    const platform::SoundHandle music = audio->load(kTestMusic);
    const platform::SoundHandle effect = audio->load(TESSELLUX_TEST_DATA "/kit/../kit/music.ogg");
    ASSERT_NE(effect, music);
    ASSERT_EQ(audio->setVolume(effect, 255 / 2), 0);
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);

    EXPECT_EQ(audio->play(effect, platform::PlayMode::Once), 0);
    EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(0), -1), (255 / 2) * MIX_MAX_VOLUME / 255) << "at the volume it was given";
    EXPECT_NE(Mix_PlayingMusic(), 0) << "the music goes on";
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(audio->play(effect, platform::PlayMode::Once), 0);
    EXPECT_EQ(Mix_Playing(-1), 2) << "and it overlaps itself, up to its plays";
    EXPECT_EQ(audio->stop(effect), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);

    // With no music playing, a long sound still plays as an effect.
    EXPECT_EQ(audio->stop(music), 0);
    EXPECT_TRUE(musicHalts());
    const platform::SoundHandle alone = audio->load(TESSELLUX_TEST_DATA "/kit/./music.ogg");
    EXPECT_EQ(audio->play(alone, platform::PlayMode::Once), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_FALSE(timing.takeStart()) << "only the music starts the frames' count";
}

// What the frames follow: the named music's timing, and nothing without a
// name (the steady clock then serves).
class SdlMusicFollowed : public SilentAudioDevice {};

TEST_F(SdlMusicFollowed, OnlyTheNamedMusicTellsTheFramesHowFarItWasHeard) {
    const struct {
        const char* how;
        std::string named;
        bool followed;
    } cases[] = {
        {"named", kTestMusic, true},
        {"no music named", "", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.how);
        {
            platform::sdl::MusicTiming timing;
            platform::sdl::SdlAudio audio(timing);
            audio.followMusic(each.named);
            ASSERT_TRUE(audio.open()) << Mix_GetError();
            audio.unmute();
            const platform::SoundHandle music = audio.load(kTestMusic);
            ASSERT_EQ(audio.play(music, platform::PlayMode::Loop), 0);
            EXPECT_EQ(timing.takeStart(), each.followed);
            EXPECT_EQ(Mix_PlayingMusic() != 0, each.followed) << "only the music takes the music stream";
            EXPECT_EQ(heardWithin(timing, 500), each.followed);
        }
        Mix_CloseAudio();
    }
}

// The stream opens only the file named, and only as Ogg Vorbis or MP3: any
// other file named is a sound like the others.
TEST_F(SdlMusic, TheStreamOpensOnlyTheNamedOggOrMp3File) {
    const struct {
        const char* how;
        std::string named, file;
        bool opened;
    } cases[] = {
        {"the named Ogg file", kTestMusic, kTestMusic, true},
        {"nothing named", "", kTestMusic, false},
        {"another file named", kTestEffect, kTestMusic, false},
        {"the same file by another path", kTestMusic, TESSELLUX_TEST_DATA "/kit/./music.ogg", false},
        {"a WAV file named", kTestEffect, kTestEffect, false},
        {"a missing file named", TESSELLUX_TEST_DATA "/kit/missing.ogg", TESSELLUX_TEST_DATA "/kit/missing.ogg", false},
    };
    platform::sdl::MixOutput output;
    platform::sdl::MusicTiming streamTiming;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.how);
        platform::sdl::MusicStream stream(output, streamTiming);
        stream.name(each.named);
        EXPECT_EQ(stream.open(each.file), each.opened);
        if (!each.opened) continue;
        ASSERT_EQ(stream.play(platform::PlayMode::Once, false), 0);
        EXPECT_NE(Mix_PlayingMusic(), 0);
        EXPECT_TRUE(streamTiming.takeStart());
        stream.stop(false);
        EXPECT_EQ(Mix_PlayingMusic(), 0) << "halted at once";
    }
}

// In the page the music downloads after the title: loaded while it is still
// coming, it gets its handle without its file, and plays once the file has
// come; a download that failed leaves it silent, as a music that cannot be
// read is on the desktop (playing it gives -1, and starts no music).
namespace {

void checkMusicComing(platform::sdl::SdlAudio& audio, platform::sdl::MusicTiming& timing, bool comes) {
    const tessellux_test::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string file = (folder.path() / "mainBGM.ogg").string();
    audio.followMusic(file);
    audio.musicComing(true);
    const platform::SoundHandle music = audio.load(file);
    ASSERT_NE(music, -1) << "a handle while the file is not there yet";
    EXPECT_EQ(audio.load(kTestEffect), music + 1) << "and the handles after it are as ever";
    EXPECT_EQ(audio.play(music, platform::PlayMode::Loop), -1) << "nothing to play yet";
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_FALSE(timing.takeStart());
    EXPECT_EQ(audio.deleteAll(), 0);

    if (comes) std::filesystem::copy_file(kTestMusic, file);
    audio.musicComing(false);
    ASSERT_EQ(audio.load(file), music) << "the same handle once the file is in";
    EXPECT_EQ(audio.play(music, platform::PlayMode::Loop), comes ? 0 : -1);
    EXPECT_EQ(Mix_PlayingMusic() != 0, comes);
    EXPECT_EQ(timing.takeStart(), comes) << "the frames follow the music only when it plays";
    EXPECT_EQ(audio.stop(music), 0);
}

}  // namespace

TEST_F(SdlMusic, MusicStillComingHasAHandleAndPlaysOnceItsFileIsIn) { checkMusicComing(*audio, timing, true); }

TEST_F(SdlMusic, MusicWhoseDownloadFailedStaysSilent) { checkMusicComing(*audio, timing, false); }
