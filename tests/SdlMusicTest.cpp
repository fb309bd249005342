// Long music in the SDL backend's sound table: streamed from its file while
// it plays instead of decoded at load, one music at a time, and otherwise a
// sound like any other (handles, volume, stop, release, pause). On SDL's
// silent "dummy" audio driver.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "SdlAudioFixture.h"

namespace {

// The mixer on the silent audio driver, its sound table unmuted.
class SdlMusic : public UnmutedSdlAudioFixture {};

// Heard music asked to stop fades out in the next buffer the mixer mixes,
// which halts it: waits (a second at most) for that.
bool musicHalts() {
    for (int waited = 0; waited < 1000 && Mix_PlayingMusic() != 0; ++waited) SDL_Delay(1);
    return Mix_PlayingMusic() == 0;
}

}  // namespace

TEST_F(SdlMusic, LongMusicIsStreamedAndShortSoundsAreDecoded) {
    const int channels = audio->channels();
    const platform::SoundHandle music = audio->load(kTestMusic);
    const platform::SoundHandle effect = audio->load(kTestEffect);
    ASSERT_NE(music, -1) << Mix_GetError();
    ASSERT_NE(effect, -1) << Mix_GetError();
    EXPECT_TRUE(audio->isStreamed(music));
    EXPECT_FALSE(audio->isStreamed(effect));
    EXPECT_EQ(audio->load(kTestMusic), music) << "the same file keeps its handle";
    EXPECT_EQ(audio->count(), 2u);
    EXPECT_EQ(audio->channels(), channels) << "music takes no mixer channel";
}

TEST_F(SdlMusic, MusicPlaysStopsAndRestartsFromTheStart) {
    const platform::SoundHandle music = audio->load(kTestMusic);
    ASSERT_TRUE(audio->isStreamed(music));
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
    EXPECT_TRUE(audio->takeMusicStart());
    EXPECT_FALSE(audio->takeMusicStart()) << "a start is taken once";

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
        EXPECT_FALSE(audio->takeMusicStart());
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

TEST_F(SdlMusic, ALongSoundPlayedOverTheMusicIsMixedAndLeavesTheMusicPlaying) {
    const platform::SoundHandle music = audio->load(kTestMusic);
    // The same file by another path is another sound: a long sound effect.
    const platform::SoundHandle effect = audio->load(TESSELLUX_TEST_DATA "/kit/../kit/music.ogg");
    ASSERT_NE(effect, music);
    ASSERT_TRUE(audio->isStreamed(effect));
    ASSERT_EQ(audio->setVolume(effect, 255 / 2), 0);
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);

    EXPECT_EQ(audio->play(effect, platform::PlayMode::Once), 0);
    EXPECT_FALSE(audio->isStreamed(effect)) << "decoded to be mixed beside the music";
    EXPECT_EQ(Mix_VolumeChunk(Mix_GetChunk(0), -1), (255 / 2) * MIX_MAX_VOLUME / 255) << "at the volume it was given";
    EXPECT_NE(Mix_PlayingMusic(), 0) << "the music goes on";
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(audio->play(effect, platform::PlayMode::Once), 0);
    EXPECT_EQ(Mix_Playing(-1), 2) << "and it overlaps itself, up to its buffers";
    EXPECT_EQ(audio->stop(effect), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);

    // With no other music playing, a long sound still takes the stream.
    EXPECT_EQ(audio->stop(music), 0);
    const platform::SoundHandle alone = audio->load(TESSELLUX_TEST_DATA "/kit/./music.ogg");
    EXPECT_EQ(audio->play(alone, platform::PlayMode::Once), 0);
    EXPECT_TRUE(audio->isStreamed(alone));
    EXPECT_NE(Mix_PlayingMusic(), 0);
}
