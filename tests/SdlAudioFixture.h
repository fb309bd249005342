#pragma once
// A test fixture: the mixer open on SDL's silent "dummy" audio driver, so no
// sound card is needed, and the SDL backend's sound table using it.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>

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
