// The SDL backend's quick ways of drawing on a renderer that draws in
// software, against the plain way: an opaque picture copied instead of
// blended, a one-colour picture stretched from a copy at the drawn size, and
// which OpenGL renderers count as drawing in software.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/BlackPixels.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlImages.h"

using platform::sdl::SdlImages;

namespace {

// Side of the square test pictures. The stripes repeat every 8 pixels, so 12 pairs fit exactly,
// and tests that draw unscaled use the same side for the destination.
constexpr int kSize = 96;

// Saves a kSize x kSize picture of one colour, or of stripes of two, as BMP.
std::string savePicture(const std::string& name, Uint32 colour, Uint32 stripes) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(surface, nullptr, colour);
    // Columns 0 to 3 of each 8 take `stripes`, and columns 4 to 7 keep `colour`. Passing the same
    // value for both gives a picture of one colour.
    for (int x = 0; x < kSize; x += 8) {
        const SDL_Rect stripe{x, 0, 4, kSize};
        SDL_FillRect(surface, &stripe, stripes);
    }
    const std::string file = testing::TempDir() + name;
    SDL_SaveBMP(surface, file.c_str());
    SDL_FreeSurface(surface);
    return file;
}

// A software renderer drawing into a surface the size of the game's screen.
class QuickDraw : public ::testing::Test {
protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
        // The software renderer writes straight into the memory of `target`, which is how frame()
        // can read the result from the surface. The surface must therefore outlive the renderer.
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The order matters: textures belong to the renderer, so the images and `plain` go while
        // it still exists, and the surface goes last because the renderer draws into it. Left to
        // the fixture's destructor, `images` would be destroyed after the renderer.
        images.reset();
        if (plain != nullptr) SDL_DestroyTexture(plain);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    // The plain way to draw the picture in `file`: with an alpha channel,
    // blended. The texture is kept in `plain`.
    SDL_Texture* plainTexture(const std::string& file) {
        SDL_Surface* decoded = IMG_Load(file.c_str());
        // The BMP has no transparency, so the conversion gives each pixel an alpha of 255. Blended
        // at full opacity, such a pixel replaces what lies under it.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
        plain = SDL_CreateTextureFromSurface(renderer, rgba);
        SDL_SetTextureBlendMode(plain, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(decoded);
        // `plain` holds one texture, the one TearDown destroys, so a test calls this once.
        return plain;
    }

    // The target's pixels after drawing `draw` over a background of stripes.
    template <typename Draw>
    std::vector<Uint32> frame(Draw draw) {
        SDL_SetRenderDrawColor(renderer, 90, 160, 30, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 200, 20, 120, 255);
        // Bands of 3 rows in every 6 put two different colours under the picture, so that a wrong
        // opacity shows against both.
        for (int y = 0; y < 480; y += 6) {
            const SDL_Rect line{0, y, 640, 3};
            SDL_RenderFillRect(renderer, &line);
        }
        draw();
        // SDL may queue drawing commands. Without the flush, the pixels read below could lack the
        // last of them.
        SDL_RenderFlush(renderer);
        const auto* pixels = static_cast<const Uint32*>(target->pixels);
        // Copies the whole frame, so a later frame() does not change it. Reading 640 * 480 values
        // in one run relies on rows without padding, 2560 bytes each.
        return {pixels, pixels + 640 * 480};
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* plain = nullptr;
    // Optional so that TearDown can destroy it at a chosen moment, ahead of the renderer.
    std::optional<SdlImages> images{std::in_place};
};

// The largest difference of one colour channel between two pictures.
int largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    // Both pictures must be of the same size, since the index runs over `a` alone. Two results of
    // frame() are.
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Shifts 0, 8 and 16 pick blue, green and red. The casts to int let a difference go below
        // zero before abs; in unsigned arithmetic it would wrap to a huge number.
        for (int shift = 0; shift < 24; shift += 8) {
            largest = std::max(largest, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                                 static_cast<int>((b[i] >> shift) & 0xFF)));
        }
    }
    return largest;
}

}  // namespace

TEST(SdlPixelSummary, TellsOpaqueAndUniformPictures) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
    platform::sdl::PixelSummary summary = platform::sdl::summarizePixels(*surface);
    EXPECT_TRUE(summary.opaque);
    EXPECT_TRUE(summary.uniform);
    // The last pixel of the 4 x 3 surface, so a scan that stops early would miss the change.
    const SDL_Rect one{3, 2, 1, 1};
    SDL_FillRect(surface, &one, SDL_MapRGBA(surface->format, 10, 20, 31, 255));
    summary = platform::sdl::summarizePixels(*surface);
    EXPECT_TRUE(summary.opaque);
    EXPECT_FALSE(summary.uniform);
    // The colour is again that of the other pixels and only the alpha differs, by one step. That
    // is enough to end both properties, so uniform covers alpha as well as colour.
    SDL_FillRect(surface, &one, SDL_MapRGBA(surface->format, 10, 20, 30, 254));
    summary = platform::sdl::summarizePixels(*surface);
    EXPECT_FALSE(summary.opaque);
    EXPECT_FALSE(summary.uniform);
    SDL_FreeSurface(surface);
}

TEST(SdlRendererChoice, KnowsTheRasterizersThatDrawInSoftware) {
    EXPECT_TRUE(platform::sdl::isSoftwareRasterizer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(platform::sdl::isSoftwareRasterizer("softpipe"));
    EXPECT_TRUE(platform::sdl::isSoftwareRasterizer("Software Rasterizer"));
    EXPECT_FALSE(platform::sdl::isSoftwareRasterizer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(platform::sdl::isSoftwareRasterizer("NVIDIA GeForce GTX 1060/PCIe/SSE2"));
    // A missing name is not taken for a software rasterizer.
    EXPECT_FALSE(platform::sdl::isSoftwareRasterizer(nullptr));
}

TEST(SdlRendererChoice, WaitsOnlyForDisplaysThatKeepSixtyFramesASecond) {
    // A refresh of 0 is what SDL reports when it does not know the rate, and it counts as fast
    // enough. The limit lies between 58 and 59: a display reported as 59 Hz is still accepted.
    const struct {
        int refresh;
        bool synced;
    } cases[] = {{0, true}, {60, true}, {59, true}, {75, true}, {144, true}, {58, false}, {50, false}, {30, false}};
    for (const auto& c : cases) EXPECT_EQ(platform::sdl::vsyncKeepsGameRate(c.refresh), c.synced) << c.refresh << " Hz";
}

TEST_F(QuickDraw, AnOpaquePictureIsDrawnExactlyAsBlendedAtFullOpacity) {
    const std::string file = savePicture("opaque.bmp", 0x3C78B4, 0xF0E0D0);
    const platform::GraphicHandle handle = images->load(renderer, file);
    ASSERT_NE(handle, -1) << SDL_GetError();
    SDL_Texture* blended = plainTexture(file);
    // The destination has the picture's own size, so no scaling can add differences, and the match
    // must be exact.
    const SDL_Rect place{37, 51, kSize, kSize};
    const std::vector<Uint32> expected = frame([&] { SDL_RenderCopy(renderer, blended, nullptr, &place); });
    const std::vector<Uint32> drawn = frame([&] { images->draw(renderer, 37, 51, handle, true, 255); });
    EXPECT_EQ(largestDifference(drawn, expected), 0) << "red, green and blue (the fourth byte is padding)";
}

TEST_F(QuickDraw, AOneColourPictureStretchedHalfTransparentLooksTheSame) {
    const std::string file = savePicture("shade.bmp", 0x08080E, 0x08080E);
    const platform::GraphicHandle handle = images->load(renderer, file);
    ASSERT_NE(handle, -1) << SDL_GetError();
    SDL_Texture* blended = plainTexture(file);
    // 130 of 255 is about 51%: the picture's red of 8 over a background red of 200 comes out near
    // 102.
    SDL_SetTextureAlphaMod(blended, 130);
    // 400 x 300 from (20, 110) ends at (420, 410), the far corner that drawStretched takes below
    // in place of a size.
    const SDL_Rect field{20, 110, 400, 300};
    const std::vector<Uint32> expected = frame([&] { SDL_RenderCopy(renderer, blended, nullptr, &field); });
    // Repeated because a later draw may use what an earlier one prepared. Each round must match,
    // not just the first.
    for (int again = 0; again < 3; ++again) {
        const std::vector<Uint32> drawn =
            frame([&] { images->drawStretched(renderer, 20, 110, 420, 410, handle, true, 130); });
        EXPECT_LE(largestDifference(drawn, expected), 1) << "blending may round one step differently";
    }
    // Mirrored, it is the same one colour.
    const std::vector<Uint32> mirrored =
        frame([&] { images->drawStretched(renderer, 420, 410, 20, 110, handle, true, 130); });
    EXPECT_LE(largestDifference(mirrored, expected), 1);
}
