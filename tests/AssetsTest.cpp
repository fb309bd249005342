// The shipped Data/ made by tools/assets: every picture decodes at the size
// the layout needs, nothing meant to be seen is the transparent pure black,
// the sounds are real, short and quiet enough to overlap, and the music loops
// in whole sweeps of the Timeline.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/headless/Headless.h"
#include "shell/ScreenLayout.h"

namespace hl = platform::headless;

namespace {

class Assets : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset();
        platform::setAssetRoot(TESSELLUX_SOURCE_DIR);
    }
    void TearDown() override {
        platform::setAssetRoot("");
        hl::reset();
    }
};

std::vector<unsigned char> readFile(const char* path) {
    std::ifstream in(platform::resolveAssetPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string tag(const std::vector<unsigned char>& b, std::size_t at, std::size_t n) {
    return at + n <= b.size() ? std::string(b.begin() + at, b.begin() + at + n) : std::string();
}

// A decoded picture in RGBA byte order, freed with the object.
struct Rgba {
    SDL_Surface* surface = nullptr;
    explicit Rgba(const char* path) {
        if (SDL_Surface* decoded = IMG_Load(platform::resolveAssetPath(path).c_str())) {
            surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(decoded);
        }
    }
    ~Rgba() { SDL_FreeSurface(surface); }
    Rgba(const Rgba&) = delete;
    Rgba& operator=(const Rgba&) = delete;
    const std::uint8_t* pixel(int x, int y) const {
        return static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    }
    int pureBlack() const {
        int count = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const std::uint8_t* p = pixel(x, y);
                count += p[0] == 0 && p[1] == 0 && p[2] == 0;
            }
        return count;
    }
    double meanLuma() const {
        double sum = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                sum += 0.2126 * pixel(x, y)[0] + 0.7152 * pixel(x, y)[1] + 0.0722 * pixel(x, y)[2];
        return sum / (surface->w * surface->h);
    }
};

struct PictureSize {
    const char* path;
    int width, height;  // exact; 0 means "at most the window"
};

TEST_F(Assets, EveryPictureDecodesAtTheSizeTheLayoutNeeds) {
    const PictureSize pictures[] = {
        {"Data/blockfield.png", 23, 23},  {"Data/bench.png", 23, 23},        {"Data/shiroblock3.png", 23, 23},
        {"Data/aoblock4.png", 23, 23},    {"Data/squareWhite.bmp", 23, 23},  {"Data/squareBlue.bmp", 23, 23},
        {"Data/timeline.bmp", 23, 23},    {"Data/title.png", 640, 480},      {"Data/clear.jpg", 640, 480},
        {"Data/gameBackGraph.jpg", 640, 480}, {"Data/gameover.png", 0, 0},   {"Data/clearNotification.png", 0, 0},
        {"Data/black.bmp", 0, 0},         {"Data/blueBlock.bmp", 0, 0},      {"Data/whiteBlock.bmp", 0, 0},
        {"Data/fxCollected.png", 0, 0},   {"Data/fxFlash.png", 0, 0},        {"Data/fxBeam.png", 0, 0},
    };
    for (const PictureSize& p : pictures) {
        SCOPED_TRACE(p.path);
        const int handle = platform::loadImage(p.path);
        ASSERT_NE(handle, -1);
        int w = -1, h = -1;
        ASSERT_TRUE(platform::imageSize(handle, w, h));
        if (p.width != 0) {
            EXPECT_EQ(w, p.width);
            EXPECT_EQ(h, p.height);
        } else {
            EXPECT_GT(w, 0);
            EXPECT_GT(h, 0);
            EXPECT_LE(w, 640);
            EXPECT_LE(h, 480);
        }
    }
}

TEST_F(Assets, PanelIconsFitBeforeTheirLabelsAndAboveTheBars) {
    // Labels start 33 pixels right of an icon, the bar 30 pixels below it.
    for (const char* path : {"Data/graphTime.bmp", "Data/graphDistance.bmp", "Data/graphBlocks.bmp",
                             "Data/graphEfficiency.bmp"}) {
        SCOPED_TRACE(path);
        int w = -1, h = -1;
        ASSERT_TRUE(platform::imageSize(platform::loadImage(path), w, h));
        EXPECT_GE(w, 12);
        EXPECT_LE(w, 28);
        EXPECT_GE(h, 12);
        EXPECT_LE(h, 28);
    }
}

TEST_F(Assets, EndScreenPicturesLeaveThePanelInSight) {
    // Centred in the 640-pixel window, they end left of the status panel,
    // which begins 20 pixels right of the 16-cell field at x 20.
    int cell = 0, cellHeight = 0;
    ASSERT_TRUE(platform::imageSize(platform::loadImage("Data/blockfield.png"), cell, cellHeight));
    const int panelLeft = 20 + 16 * cell + 20;
    for (const char* path : {"Data/gameover.png", "Data/clearNotification.png"}) {
        SCOPED_TRACE(path);
        int w = -1, h = -1;
        ASSERT_TRUE(platform::imageSize(platform::loadImage(path), w, h));
        EXPECT_LE(320 - w / 2 + w, panelLeft);
    }
}

TEST_F(Assets, TheLayoutFilePointsAtThePicturesPrompts) {
    std::string error;
    const std::optional<ScreenLayout> layout = loadScreenLayout(kScreenLayoutFile, error);
    ASSERT_TRUE(layout.has_value()) << error;
    // The game-over strip lies inside the picture and holds the prompt's
    // light letters on the dark panel.
    const Rgba gameOver("Data/gameover.png");
    ASSERT_NE(gameOver.surface, nullptr);
    const int w = gameOver.surface->w, h = gameOver.surface->h;
    const int x1 = layout->gameOverPromptInset, x2 = w - layout->gameOverPromptInset;
    const int y1 = h - layout->gameOverPromptTop, y2 = h - layout->gameOverPromptBottom;
    ASSERT_TRUE(0 < x1 && x1 < x2 && x2 < w && 0 < y1 && y1 < y2 && y2 < h);
    int letters = 0;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) letters += gameOver.pixel(x, y)[3] == 255 && gameOver.pixel(x, y)[0] > 200;
    }
    EXPECT_GT(letters, 100);
    // The cleared picture's pill and the figures under it, and the title's
    // beam band, inside the window, the beam above the records' line (y 436).
    EXPECT_TRUE(0 <= layout->clearedPromptX1 && layout->clearedPromptX1 < layout->clearedPromptX2 &&
                layout->clearedPromptX2 <= 640);
    EXPECT_TRUE(0 <= layout->clearedPromptY1 && layout->clearedPromptY1 < layout->clearedPromptY2 &&
                layout->clearedPromptY2 < layout->clearedFiguresTop && layout->clearedFiguresTop < 480);
    EXPECT_TRUE(0 < layout->titleBeamTop && layout->titleBeamTop < layout->titleBeamBottom &&
                layout->titleBeamBottom <= 436);
}

TEST_F(Assets, ShadeAndFullScreenPicturesHaveNoTransparentBlack) {
    // The shade vanishes if it is pure black; a JPEG drawn over the field
    // would show the field through every pure black pixel.
    for (const char* path : {"Data/black.bmp", "Data/clear.jpg", "Data/gameBackGraph.jpg", "Data/whiteBlock.bmp",
                             "Data/blueBlock.bmp", "Data/shiroblock3.png", "Data/aoblock4.png",
                             "Data/squareWhite.bmp", "Data/squareBlue.bmp"}) {
        SCOPED_TRACE(path);
        const Rgba image(path);
        ASSERT_NE(image.surface, nullptr);
        EXPECT_EQ(image.pureBlack(), 0);
    }
}

TEST_F(Assets, WhiteAndBlueBlocksDifferInBrightnessNotOnlyInHue) {
    const Rgba white("Data/shiroblock3.png"), blue("Data/aoblock4.png");
    const Rgba markedWhite("Data/squareWhite.bmp"), markedBlue("Data/squareBlue.bmp");
    ASSERT_TRUE(white.surface && blue.surface && markedWhite.surface && markedBlue.surface);
    EXPECT_GT(white.meanLuma() - blue.meanLuma(), 80.0);
    EXPECT_GT(markedWhite.meanLuma() - markedBlue.meanLuma(), 40.0);
}

// Duration in seconds of a 16-bit PCM WAV, and its loudest sample as a share
// of full scale.
struct WavInfo {
    double seconds = -1;
    double peak = -1;
};

WavInfo readWav(const char* path) {
    const auto b = readFile(path);
    WavInfo info;
    if (tag(b, 0, 4) != "RIFF" || tag(b, 8, 4) != "WAVE") return info;
    unsigned channels = 0, rate = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = tag(b, at, 4);
        const std::uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt " && size >= 16 && le16(b, body) == 1) {
            channels = le16(b, body + 2);
            rate = le32(b, body + 4);
            bits = le16(b, body + 14);
        } else if (id == "data" && channels > 0 && bits == 16 && body + size <= b.size()) {
            info.seconds = static_cast<double>(size) / (channels * 2.0 * rate);
            int peak = 0;
            for (std::size_t i = body; i + 1 < body + size; i += 2)
                peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le16(b, i)))));
            info.peak = peak / 32768.0;
            return info;
        }
        at = body + size + (size & 1);
    }
    return info;
}

TEST_F(Assets, WavSoundsAreShortAndLeaveRoomToOverlap) {
    struct Case {
        const char* path;
        double longest;  // seconds
        double loudest;  // peak, of full scale
    };
    // Three plays of an effect at once over the music's peak (0.36), or
    // over an end phrase, stay under -1 dBFS (0.89).
    const Case cases[] = {{"Data/land.wav", 1.0, 0.17},
                          {"Data/vanish.wav", 1.0, 0.17},
                          {"Data/jingleGameOver.wav", 3.0, 0.37},
                          {"Data/jingleCleared.wav", 3.0, 0.37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const WavInfo info = readWav(c.path);
        EXPECT_GT(info.seconds, 0.05);
        EXPECT_LT(info.seconds, c.longest);
        EXPECT_GT(info.peak, 0.05);
        EXPECT_LE(info.peak, c.loudest);
    }
}

TEST_F(Assets, Mp3SoundIsWholeFramesAndShort) {
    const auto b = readFile("Data/square.mp3");
    std::size_t at = 0;
    if (tag(b, 0, 3) == "ID3" && b.size() > 10)
        at = 10 + (b[6] << 21 | b[7] << 14 | b[8] << 7 | b[9]);
    // MPEG-1 Layer III tables.
    const int kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    const int rates[4] = {44100, 48000, 32000, 0};
    int frames = 0, rate = 0;
    while (at + 4 <= b.size() && tag(b, at, 3) != "TAG") {
        ASSERT_EQ(b[at], 0xFF) << "no frame sync at byte " << at;
        ASSERT_EQ(b[at + 1] & 0xFE, 0xFA) << "not MPEG-1 Layer III at byte " << at;
        const int bitrate = kbps[b[at + 2] >> 4];
        rate = rates[(b[at + 2] >> 2) & 3];
        ASSERT_GT(bitrate, 0);
        ASSERT_GT(rate, 0);
        at += static_cast<std::size_t>(144 * bitrate * 1000 / rate + ((b[at + 2] >> 1) & 1));
        ++frames;
    }
    EXPECT_LE(at, b.size());
    ASSERT_GT(frames, 2);
    EXPECT_LT(frames * 1152.0 / rate, 1.0);
}

TEST_F(Assets, MusicIsOggVorbisThatLoopsInWholeSweeps) {
    const auto b = readFile("Data/mainBGM.ogg");
    ASSERT_EQ(tag(b, 0, 4), "OggS");
    const std::size_t firstPacket = 27 + b.at(26);
    ASSERT_EQ(tag(b, firstPacket, 7), "\x01vorbis");
    const std::uint32_t rate = le32(b, firstPacket + 12);
    ASSERT_EQ(rate, 44100u);
    // Walk the pages; the last one's granule position is the length in samples.
    std::uint64_t granule = 0;
    std::size_t at = 0;
    int pages = 0;
    while (at < b.size()) {
        ASSERT_EQ(tag(b, at, 4), "OggS") << "page " << pages;
        ASSERT_LE(at + 27, b.size());
        const int segments = b[at + 26];
        std::size_t body = 0;
        for (int i = 0; i < segments; ++i) body += b.at(at + 27 + i);
        granule = le32(b, at + 6) | static_cast<std::uint64_t>(le32(b, at + 10)) << 32;
        at += 27 + segments + body;
        ++pages;
    }
    EXPECT_EQ(at, b.size());
    // A sweep of the Timeline is 16 columns of 30 frames at 60 a second: 8 s.
    const std::uint64_t sweep = 8ull * rate;
    EXPECT_EQ(granule % sweep, 0u) << granule << " samples";
    EXPECT_GE(granule / sweep, 4u);
    EXPECT_LE(granule / sweep, 12u);  // decoded whole into memory: keep it modest
}

}  // namespace
