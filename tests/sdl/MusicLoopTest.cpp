// The play music loops on the sample: played through SDL_mixer into SDL's
// disk audio driver (at full speed, into a file), from half a second before
// its end, what comes out across the loop's join is the piece's end followed
// at once by its start, with no gap that would move every later beat.

#include <gtest/gtest.h>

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

}  // namespace

TEST(SdlMusicLoop, TheMusicGoesOnFromItsStartWithoutAGap) {
    tessellux_test::TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const std::string output = (folder.path() / "mixed.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();

    // The whole piece decoded at once, to compare with.
    Mix_Chunk* whole = Mix_LoadWAV(kMusic.c_str());
    ASSERT_NE(whole, nullptr) << Mix_GetError();
    const auto* piece = reinterpret_cast<const std::int16_t*>(whole->abuf);
    const std::size_t pieceFrames = whole->alen / (2 * kChannels);
    ASSERT_EQ(pieceFrames, 96u * kRate) << "96 seconds: 48 bars at 120 beats a minute";

    Mix_Music* music = Mix_LoadMUS(kMusic.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    // Started at its position at once: the mixer may not play a buffer from
    // the start first.
    ASSERT_EQ(Mix_FadeInMusicPos(music, -1, 0, 95.5), 0) << Mix_GetError();
    // The disk driver writes as fast as it can (silence until the music
    // began): two seconds more are soon out.
    const auto fileBytes = [&output] {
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
    Mix_FreeMusic(music);
    Mix_FreeChunk(whole);
    Mix_Quit();
    SDL_Quit();
}
