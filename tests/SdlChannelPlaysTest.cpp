// The plays of decoded sounds on the mixer's channels, on SDL's silent
// "dummy" audio driver: a play counts as busy only while its channel still
// plays its own sound.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "SdlAudioFixture.h"
#include "platform/sdl/ChannelPlays.h"

namespace {

// The mixer open, two decoded sounds, and their plays.
class SdlChannelPlays : public SilentAudioDevice {
protected:
    void SetUp() override {
        SilentAudioDevice::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048), 0) << Mix_GetError();
        first = Mix_LoadWAV(kTestEffect.c_str());
        second = Mix_LoadWAV(TESSELLUX_TEST_DATA "/game/Data/vanish.wav");
        ASSERT_NE(first, nullptr) << Mix_GetError();
        ASSERT_NE(second, nullptr) << Mix_GetError();
        plays.open();
        plays.addSound(0);
        plays.addSound(1);
    }
    void TearDown() override {
        Mix_HaltChannel(-1);
        if (first != nullptr) Mix_FreeChunk(first);
        if (second != nullptr) Mix_FreeChunk(second);
        SilentAudioDevice::TearDown();
    }

    // The channel that plays `chunk`; -1 for none.
    static int channelOf(const Mix_Chunk* chunk) {
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) return channel;
        }
        return -1;
    }

    platform::sdl::ChannelPlays plays;
    Mix_Chunk* first = nullptr;
    Mix_Chunk* second = nullptr;
};

}  // namespace

TEST_F(SdlChannelPlays, AChannelTakenByAnotherSoundIsNoLongerThePlayOfTheFirst) {
    ASSERT_EQ(plays.play(0, first, platform::PlayMode::Loop, false), 0);
    const int channel = channelOf(first);
    ASSERT_NE(channel, -1);
    // The play ends by itself (halted here), and the other sound's next play
    // takes its channel, the first one free.
    Mix_HaltChannel(channel);
    ASSERT_EQ(plays.play(1, second, platform::PlayMode::Loop, false), 0);
    ASSERT_EQ(channelOf(second), channel);

    plays.stop(0, first);
    EXPECT_EQ(channelOf(second), channel) << "stopping the first sound leaves the other playing";

    // Its plays are all idle: as many new ones sound at once, none restarted.
    for (int play = 1; play <= platform::kSoundPlaysAtOnce; ++play) {
        ASSERT_EQ(plays.play(0, first, platform::PlayMode::Loop, false), 0);
        EXPECT_EQ(Mix_Playing(-1), 1 + play);
    }
    EXPECT_EQ(channelOf(second), channel);
}
