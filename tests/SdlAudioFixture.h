#pragma once
// A test fixture: the mixer open on SDL's silent "dummy" audio driver, so no
// sound card is needed, and the SDL backend's sound table using it.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>
#include <string>

#include "platform/sdl/SdlAudio.h"

class SdlAudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio.emplace();
        ASSERT_TRUE(audio->open()) << Mix_GetError();
    }
    void TearDown() override {
        audio.reset();  // its sounds are freed while the mixer is open
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::optional<platform::sdl::SdlAudio> audio;
};

/// Two seconds of Ogg Vorbis: long enough to count as music.
inline const std::string kTestMusic = TESSELLUX_TEST_DATA "/kit/music.ogg";
/// A short sound effect.
inline const std::string kTestEffect = TESSELLUX_TEST_DATA "/game/Data/land.wav";

/// The same with the sound table unmuted, as after the game's first frame.
class UnmutedSdlAudioFixture : public SdlAudioFixture {
protected:
    void SetUp() override {
        SdlAudioFixture::SetUp();
        if (HasFatalFailure()) return;
        audio->unmute();
    }
};
