// The SDL backend's picture and sound tables: each file is decoded once,
// loading it again gives its handle back, released sounds come back under
// their old handle, and a hundred games reserve no more mixer channels.
// Pictures go to a software renderer and sounds to SDL's silent "dummy"
// audio driver, so no display or sound card is needed.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>
#include <string>
#include <vector>

#include "SdlAudioFixture.h"
#include "platform/sdl/SdlImages.h"

using platform::sdl::SdlImages;

namespace {

const std::string kData = TESSELLUX_TEST_DATA "/game/Data/";

// Sounds loaded at every game start. The test Ogg and MP3 files are bare
// headers that only the headless backend accepts, so the WAVs stand in.
const std::string kSoundFiles[] = {"land.wav", "vanish.wav"};

// A renderer that draws into memory, and the picture table made for it.
class SdlImageCache : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target_, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        images.emplace();
    }
    void TearDown() override {
        images.reset();  // its textures go before their renderer
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (target_ != nullptr) SDL_FreeSurface(target_);
    }

    SDL_Renderer* renderer = nullptr;
    std::optional<SdlImages> images;

private:
    SDL_Surface* target_ = nullptr;
};

// The mixer on the silent audio driver, and a sound table that uses it.
class SdlAudioCache : public SdlAudioFixture {
protected:
    std::vector<platform::SoundHandle> loadAll() {
        std::vector<platform::SoundHandle> handles;
        for (const std::string& file : kSoundFiles) handles.push_back(audio->load(kData + file));
        return handles;
    }
};

}  // namespace

TEST_F(SdlImageCache, LoadingAFileAgainGivesItsHandleBackWithoutANewTexture) {
    const char* const files[] = {"title.png", "black.bmp", "gameBackGraph.jpg"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const platform::GraphicHandle first = images->load(renderer, kData + file);
        ASSERT_NE(first, -1) << SDL_GetError();
        int width = 0, height = 0;
        ASSERT_TRUE(images->size(first, &width, &height));
        const std::size_t count = images->count();
        for (int again = 0; again < 3; ++again) EXPECT_EQ(images->load(renderer, kData + file), first);
        EXPECT_EQ(images->count(), count);
        int againWidth = -1, againHeight = -1;
        EXPECT_TRUE(images->size(first, &againWidth, &againHeight));
        EXPECT_EQ(againWidth, width);
        EXPECT_EQ(againHeight, height);
    }
    EXPECT_EQ(images->count(), std::size(files));
    EXPECT_EQ(images->load(renderer, kData + "missing.png"), -1);
    EXPECT_EQ(images->load(renderer, kData + "missing.png"), -1);
    EXPECT_EQ(images->count(), std::size(files)) << "failures take no entry";
}

TEST_F(SdlAudioCache, AHundredGamesGetTheSameHandlesAndReserveNoMoreChannels) {
    // Start-up: everything loaded, the music started, then every sound released.
    const std::vector<platform::SoundHandle> handles = loadAll();
    for (std::size_t i = 0; i < handles.size(); ++i) ASSERT_NE(handles[i], -1) << kSoundFiles[i] << Mix_GetError();
    const int channels = Mix_AllocateChannels(-1);
    EXPECT_GT(channels, 0);
    EXPECT_EQ(audio->play(handles[0], platform::PlayMode::Loop), 0);
    EXPECT_EQ(audio->deleteAll(), 0);

    // Games start without releasing the previous game's sounds.
    for (int game = 1; game <= 100 && !HasFailure(); ++game) {
        SCOPED_TRACE(testing::Message() << "game " << game);
        EXPECT_EQ(loadAll(), handles);
        EXPECT_EQ(Mix_AllocateChannels(-1), channels);
        EXPECT_EQ(audio->setVolume(handles[0], 255), 0);
        for (platform::SoundHandle handle : handles) EXPECT_EQ(audio->play(handle, platform::PlayMode::Once), 0);
        EXPECT_EQ(audio->stop(handles[0]), 0);
    }
    // Loading again took no handle: a new file gets the next one.
    EXPECT_EQ(audio->load(kData + "jingleCleared.wav"), static_cast<platform::SoundHandle>(std::size(kSoundFiles)));
}

TEST_F(SdlAudioCache, ReleasedHandlesDoNothingUntilTheirFileIsLoadedAgain) {
    const platform::SoundHandle music = audio->load(kData + "vanish.wav");
    const platform::SoundHandle land = audio->load(kData + "land.wav");
    ASSERT_NE(music, -1) << Mix_GetError();
    ASSERT_NE(land, -1) << Mix_GetError();
    ASSERT_EQ(audio->play(music, platform::PlayMode::Loop), 0);

    EXPECT_EQ(audio->deleteAll(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0) << "every play stops";
    for (platform::SoundHandle old : {music, land}) {
        SCOPED_TRACE(old);
        EXPECT_EQ(audio->play(old, platform::PlayMode::Once), -1);
        EXPECT_EQ(audio->stop(old), -1);
        EXPECT_EQ(audio->setVolume(old, 255), -1);
    }
    EXPECT_EQ(Mix_Playing(-1), 0) << "a released sound cannot be started";

    EXPECT_EQ(audio->load(kData + "land.wav"), land);
    EXPECT_EQ(audio->play(land, platform::PlayMode::Once), 0);
    EXPECT_EQ(audio->play(music, platform::PlayMode::Loop), -1) << "not loaded again";
    EXPECT_EQ(audio->load(kData + "vanish.wav"), music) << "and loaded again under its old handle";
}

TEST_F(SdlAudioCache, ASoundPlaysThreeTimesAtOnceAndAFourthPlayRestartsTheOldest) {
    const platform::SoundHandle land = audio->load(kData + "land.wav");
    ASSERT_NE(land, -1) << Mix_GetError();
    const int channels = Mix_AllocateChannels(-1);
    // Looped plays never end by themselves, so every one still counts.
    for (int play = 1; play <= platform::kSoundPlaysAtOnce; ++play) {
        ASSERT_EQ(audio->play(land, platform::PlayMode::Loop), 0);
        EXPECT_EQ(Mix_Playing(-1), play);
    }
    EXPECT_EQ(audio->play(land, platform::PlayMode::Loop), 0);
    EXPECT_EQ(Mix_Playing(-1), platform::kSoundPlaysAtOnce) << "the oldest play restarts";
    for (int again = 0; again < 3; ++again) EXPECT_EQ(audio->load(kData + "land.wav"), land);
    EXPECT_EQ(Mix_AllocateChannels(-1), channels) << "loading again reserves no more channels";
}
