// The SDL backend's transparent colour: pure black pixels get alpha 0.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sdl/BlackPixels.h"

namespace {

// Rows start pitch bytes apart, which may be more than width times 4, so the row offset must use
// the pitch. With a pitch of 12, pixel (2, 1) starts at byte 12 + 8 = 20. There is no bounds
// check, and the 4 fits 32-bit formats only.
std::uint8_t* pixelAt(SDL_Surface* surface, int x, int y) {
    return static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
}

// The byte order holds for RGBA32 surfaces, which SDL lays out as R, G, B, A in memory on either
// endianness.
void setPixel(SDL_Surface* surface, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::uint8_t* pixel = pixelAt(surface, x, y);
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = a;
}

TEST(SdlBlackPixels, ClearsTheAlphaOfPureBlackOnly) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    setPixel(surface, 0, 0, 0, 0, 0, 255);
    setPixel(surface, 1, 0, 1, 0, 0, 255);
    setPixel(surface, 2, 0, 0, 0, 1, 200);
    setPixel(surface, 0, 1, 255, 255, 255, 10);
    setPixel(surface, 1, 1, 0, 1, 0, 255);
    // Black that is already half transparent still goes to 0, while the near-blacks above, one
    // channel at 1, keep their alpha.
    setPixel(surface, 2, 1, 0, 0, 0, 128);

    EXPECT_TRUE(platform::sdl::makeBlackTransparent(*surface));

    EXPECT_EQ(pixelAt(surface, 0, 0)[3], 0);
    EXPECT_EQ(pixelAt(surface, 1, 0)[3], 255);
    EXPECT_EQ(pixelAt(surface, 2, 0)[3], 200);
    EXPECT_EQ(pixelAt(surface, 0, 1)[3], 10);
    EXPECT_EQ(pixelAt(surface, 1, 1)[3], 255);
    EXPECT_EQ(pixelAt(surface, 2, 1)[3], 0);
    SDL_FreeSurface(surface);
}

TEST(SdlBlackPixels, LeavesOtherFormatsAlone) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    *static_cast<Uint32*>(surface->pixels) = 0xFF000000u;  // opaque black
    EXPECT_FALSE(platform::sdl::makeBlackTransparent(*surface));
    EXPECT_EQ(*static_cast<Uint32*>(surface->pixels), 0xFF000000u);
    SDL_FreeSurface(surface);
}

}  // namespace
