// The SDL backend's hold on every sound (the pause) and the player's mix on
// top of the game's volumes, on SDL's silent "dummy" audio driver.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <string>

#include "SdlAudioFixture.h"

namespace {

using HoldReason = platform::sdl::SdlAudio::HoldReason;

// The mixer unmuted, with a music and a sound effect loaded.
class SdlSoundHold : public UnmutedSdlAudioFixture {
protected:
    void SetUp() override {
        UnmutedSdlAudioFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the loads would go on with a mixer that is not ready.
        if (HasFatalFailure()) return;
        music = audio->load(kTestMusic);
        effect = audio->load(kTestEffect);
        ASSERT_NE(music, -1) << Mix_GetError();
        ASSERT_NE(effect, -1) << Mix_GetError();
    }

    // -1 is also what a failed load gives, so a handle not yet loaded cannot pass for a good one.
    platform::SoundHandle music = -1;
    platform::SoundHandle effect = -1;
};

TEST_F(SdlSoundHold, AHoldPausesEverySoundUntilItsLastReasonGoes) {
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    ASSERT_EQ(audio->play(effect, platform::PlayMode::Loop), 0);
    audio->hold(HoldReason::Player, true);
    // Outside the browser the fade is waited for: paused at once.
    EXPECT_NE(Mix_PausedMusic(), 0);
    // Counts the paused channels, where effects play. Music is outside this count and is asked
    // about separately.
    EXPECT_EQ(Mix_Paused(-1), 1);

    // A second play of the same effect takes another channel, so the count rises from 1 to 2.
    ASSERT_EQ(audio->play(effect, platform::PlayMode::Once), 0);
    EXPECT_EQ(Mix_Paused(-1), 2) << "a play started while held starts held";

    // The second reason comes before the first one goes, so there is no moment without a reason
    // and the sounds must stay paused throughout.
    audio->hold(HoldReason::Inactive, true);
    audio->hold(HoldReason::Player, false);
    EXPECT_NE(Mix_PausedMusic(), 0) << "the window's inactivity still holds them";
    EXPECT_EQ(Mix_Paused(-1), 2);

    audio->hold(HoldReason::Inactive, false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    // SDL_mixer counts paused music as playing, so this shows only that the music was not stopped.
    // The check on the pause above shows that it runs again.
    EXPECT_NE(Mix_PlayingMusic(), 0) << "the music goes on from where it stopped";
}

// Unlike the test above, nothing is playing when the hold begins, so the hold has to be remembered
// until the music starts.
TEST_F(SdlSoundHold, MusicStartedWhileHeldStartsHeld) {
    audio->hold(HoldReason::Player, true);
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    EXPECT_NE(Mix_PausedMusic(), 0);
    audio->hold(HoldReason::Player, false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);
}

TEST_F(SdlSoundHold, ThePlayersMixScalesTheGamesVolumes) {
    struct Case {
        int musicPercent, effectsPercent;
        bool muted;
        int gameVolume;  // setVolume's 0..255
        int musicVolume, effectsVolume;  // the mixer's 0..128
    };
    // The music's volume is the game's volume brought to 0..128, times the percentage: 127 of 255
    // is about 63, and half of that is 31. Effects follow their own percentage alone, as the
    // game's volume is set on the music only. Percentages outside 0 to 100 are clamped: 150 counts
    // as 100 and -20 as 0.
    const Case cases[] = {
        {100, 100, false, 255, 128, 128},
        {50, 25, false, 255, 64, 32},
        {50, 25, false, 127, 31, 32},
        {80, 0, true, 255, 0, 0},
        {0, 100, false, 255, 0, 128},
        {150, -20, false, 255, 128, 0},
    };
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.musicPercent << "% " << c.effectsPercent << "% muted " << c.muted
                                          << " volume " << c.gameVolume);
        audio->setMix(c.musicPercent, c.effectsPercent, c.muted);
        ASSERT_EQ(audio->setVolume(music, c.gameVolume), 0);
        // Passing -1 to either call asks for the volume and leaves it as it is.
        EXPECT_EQ(Mix_VolumeMusic(-1), c.musicVolume);
        EXPECT_EQ(Mix_MasterVolume(-1), c.effectsVolume);
        // The mix set after the game's volume gives the same.
        ASSERT_EQ(audio->setVolume(music, 255), 0);
        audio->setMix(c.musicPercent, c.effectsPercent, c.muted);
        ASSERT_EQ(audio->setVolume(music, c.gameVolume), 0);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.musicVolume);
    }
    audio->setMix(50, 100, false);
    ASSERT_EQ(audio->setVolume(music, 127), 0);
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 31) << "a new play keeps the game's volume and the mix";
    // Loading a file again gives the handle it already has, here with its volume reset: 128 at 50%
    // is 64.
    EXPECT_EQ(audio->load(kTestMusic), music);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "a load sets the game's volume back to full, under the mix";
}

}  // namespace
