#pragma once
// A test fixture: the mixer open on SDL's silent "dummy" audio driver, so no
// sound card is needed, and the SDL backend's sounds using it, with the test
// music named as the music the frames follow (as the shell names the game's).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>
#include <string>

#include "platform/sdl/MusicTiming.h"
#include "platform/sdl/SdlAudio.h"

/// Two seconds of Ogg Vorbis.
inline const std::string kTestMusic = TESSELLUX_TEST_DATA "/kit/music.ogg";
/// A short sound effect.
inline const std::string kTestEffect = TESSELLUX_TEST_DATA "/game/Data/land.wav";

/// Opens SDL's silent "dummy" audio driver for the test, and closes it after.
class SilentAudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

class SdlAudioFixture : public SilentAudioDevice {
protected:
    void SetUp() override {
        SilentAudioDevice::SetUp();
        if (HasFatalFailure()) return;
        audio.emplace(timing);
        audio->followMusic(kTestMusic);
        ASSERT_TRUE(audio->open()) << Mix_GetError();
    }
    void TearDown() override {
        audio.reset();  // its sounds are freed while the mixer is open
        SilentAudioDevice::TearDown();
    }

    platform::sdl::MusicTiming timing;
    std::optional<platform::sdl::SdlAudio> audio;
};

/// The same with the sounds unmuted, as after the game's first frame.
class UnmutedSdlAudioFixture : public SdlAudioFixture {
protected:
    void SetUp() override {
        SdlAudioFixture::SetUp();
        if (HasFatalFailure()) return;
        audio->unmute();
    }
};
