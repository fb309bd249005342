// The play music through SDL_mixer into SDL's disk audio driver (at full
// speed, into a file), compared sample by sample with the piece decoded
// whole: it loops on the sample, and after a pause and a seek it goes on
// from the sample sought once SDL_mixer's decoded leftover is out.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "TempFolder.h"
#include "platform/sdl/MusicSeek.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
const std::string kMusic = std::string(TESSELLUX_SOURCE_DIR) + "/Data/mainBGM.ogg";

std::vector<std::int16_t> samplesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The frames of music mixed (playing and not paused), counted after each
// buffer as the game's own clock counts them.
void countMusic(void* counted, Uint8*, int bytes) {
    if (Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0) {
        *static_cast<std::size_t*>(counted) += static_cast<std::size_t>(bytes) / (2 * kChannels);
    }
}

// The mixer writing into a file, the piece decoded whole to compare with,
// and the piece to play.
class SdlMusic : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        output = (folder.path() / "mixed.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
        whole = Mix_LoadWAV(kMusic.c_str());
        ASSERT_NE(whole, nullptr) << Mix_GetError();
        piece = reinterpret_cast<const std::int16_t*>(whole->abuf);
        pieceFrames = whole->alen / (2 * kChannels);
        music = Mix_LoadMUS(kMusic.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
    }
    void TearDown() override {
        if (music != nullptr) Mix_FreeMusic(music);
        if (whole != nullptr) Mix_FreeChunk(whole);
        Mix_Quit();
        SDL_Quit();
    }

    tessellux_test::TempFolder folder;
    std::string output;
    Mix_Chunk* whole = nullptr;
    const std::int16_t* piece = nullptr;
    std::size_t pieceFrames = 0;
    Mix_Music* music = nullptr;
};

}  // namespace

TEST_F(SdlMusic, AfterAPauseTheSampleSoughtComesOnceTheDecodedLeftoverIsOut) {
    const double length = static_cast<double>(pieceFrames) / kRate;
    std::size_t counted = 0;
    Mix_SetPostMix(countMusic, &counted);

    constexpr double kStart = 10.0;
    constexpr double kSought = 10.25;
    ASSERT_EQ(Mix_FadeInMusicPos(music, -1, 0, kStart), 0) << Mix_GetError();
    while (counted < static_cast<std::size_t>(kRate)) SDL_Delay(1);
    Mix_PauseMusic();
    const double beyond = platform::sdl::decodedBeyondMix(Mix_GetMusicPosition(music),
                                                          kStart + static_cast<double>(counted) / kRate, length);
    ASSERT_EQ(Mix_SetMusicPosition(kSought), 0) << Mix_GetError();
    SDL_Delay(50);  // silence written while paused: the pause shows in the file
    const std::size_t resumedCount = counted;
    Mix_ResumeMusic();
    while (counted < resumedCount + kRate / 2) SDL_Delay(1);
    Mix_HaltMusic();
    Mix_CloseAudio();

    // The output: music, a stretch of silence (the pause), music again.
    const std::vector<std::int16_t> mixed = samplesOf(output);
    const std::size_t frames = mixed.size() / kChannels;
    const auto silent = [&mixed](std::size_t frame) {
        return mixed[frame * kChannels] == 0 && mixed[frame * kChannels + 1] == 0;
    };
    std::size_t at = 0;
    while (at < frames && silent(at)) ++at;
    std::size_t quiet = 0;  // the pause: a thousand silent frames in a row
    for (; at < frames && quiet < 1000; ++at) quiet = silent(at) ? quiet + 1 : 0;
    while (at < frames && silent(at)) ++at;
    const std::size_t resumed = at + static_cast<std::size_t>(std::lround(beyond * kRate));
    ASSERT_LT(resumed + 1024, frames) << "no music after the pause";
    const auto sought = static_cast<std::size_t>(std::lround(kSought * kRate));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < 1024; ++i) {
        for (int c = 0; c < kChannels; ++c) {
            if (std::abs(mixed[(resumed + i) * kChannels + c] - piece[(sought + i) * kChannels + c]) > 1) ++differing;
        }
    }
    EXPECT_EQ(differing, 0u) << "the music " << beyond * 1000 << " ms after the resume is not the sample sought";
}

TEST_F(SdlMusic, LoopsFromItsStartWithoutAGap) {
    ASSERT_EQ(pieceFrames, 96u * kRate) << "96 seconds: 48 bars at 120 beats a minute";
    // Started at its position at once: the mixer may not play a buffer from
    // the start first.
    ASSERT_EQ(Mix_FadeInMusicPos(music, -1, 0, 95.5), 0) << Mix_GetError();
    // The disk driver writes as fast as it can (silence until the music
    // began): two seconds more are soon out.
    const auto fileBytes = [this] {
        std::ifstream file(output, std::ios::binary | std::ios::ate);
        return file ? static_cast<std::size_t>(file.tellg()) : 0u;
    };
    const std::size_t before = fileBytes();
    for (int waited = 0; waited < 10'000 && fileBytes() < before + 2 * kRate * kChannels * 2; ++waited) SDL_Delay(1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    const std::vector<std::int16_t> mixed = samplesOf(output);
    std::size_t first = 0;  // the music's first frame out
    while (first < mixed.size() / kChannels && mixed[first * kChannels] == 0 && mixed[first * kChannels + 1] == 0) {
        ++first;
    }
    ASSERT_GT(mixed.size() / kChannels, first + kRate * 3 / 2) << "a second and a half of music out";

    // Where the output stands in the piece, from a stretch well after the
    // seek (decoding settles there); then every sample up to a second after
    // the join must be the piece's, round the loop.
    const std::size_t probe = first + 4096;
    std::size_t found = pieceFrames;
    for (std::size_t at = 95 * kRate; at < pieceFrames && found == pieceFrames; ++at) {
        bool same = true;
        for (std::size_t i = 0; i < 64 && same; ++i) {
            same = mixed[(probe + i) * kChannels] == piece[(at + i) * kChannels];
        }
        if (same) found = at;
    }
    ASSERT_LT(found, pieceFrames) << "the output is not the piece's end";
    const std::size_t startFrame = found - probe;
    std::size_t differing = 0;
    const std::size_t frames = std::min(mixed.size() / kChannels, probe + kRate);
    for (std::size_t i = probe; i < frames; ++i) {
        const std::size_t at = (startFrame + i) % pieceFrames;
        for (int c = 0; c < kChannels; ++c) {
            if (std::abs(mixed[i * kChannels + c] - piece[at * kChannels + c]) > 1) ++differing;
        }
    }
    EXPECT_GT(frames, pieceFrames - startFrame + kRate / 2) << "the output reaches past the join";
    EXPECT_EQ(differing, 0u) << "samples after the join that are not the piece's start";
}
