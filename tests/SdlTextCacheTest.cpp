// The SDL backend's cache of rendered text lines.

#include <gtest/gtest.h>

#include <string>

#include "AllocationCount.h"
#include "platform/sdl/TextCache.h"

namespace {

using platform::sdl::SizedTexture;
using platform::sdl::TextCache;

// Null textures stand in for renderings: the cache never looks inside them.
SizedTexture rendering(int width) { return SizedTexture{nullptr, width, 16}; }

// The same text in two colours makes two entries. The widths 16 and 17 serve only to tell which of
// them was found. A shorter text, "5", must not match as the beginning of "50".
TEST(SdlTextCache, FindsALineByTextAndColour) {
    TextCache cache;
    cache.insert("50", 0xFFFFFF, rendering(16));
    cache.insert("50", 0xFF0000, rendering(17));

    const SizedTexture* white = cache.find("50", 0xFFFFFF);
    const SizedTexture* red = cache.find("50", 0xFF0000);
    ASSERT_NE(white, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(white->width, 16);
    EXPECT_EQ(red->width, 17);
    EXPECT_EQ(cache.find("5", 0xFFFFFF), nullptr);
    EXPECT_EQ(cache.find("50", 0x00FF00), nullptr);
}

TEST(SdlTextCache, LooksUpWithoutAllocating) {
    TextCache cache;
    // Far longer than the short strings std::string keeps in place, so building a string for the
    // lookup would allocate and be counted.
    const std::string line = "|Graph::draw|画像指定なし|代替テキスト表示中";
    cache.insert(line, 0xFFFFFF, rendering(352));
    // Started after the insert, which may allocate, so that it covers the lookup alone.
    const AllocationCount count;
    const SizedTexture* found = cache.find(line.c_str(), 0xFFFFFF);
    EXPECT_EQ(count.made(), 0u);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->width, 352);
}

TEST(SdlTextCache, EmptiesItselfRatherThanPassItsCapacity) {
    TextCache cache(2);
    cache.insert("a", 0, rendering(1));
    cache.insert("b", 0, rendering(2));
    EXPECT_EQ(cache.size(), 2u);
    // The third line meets a full cache of 2. Everything is dropped before it is added, so the
    // size is 1, not 2 as it would be if only the oldest line went.
    cache.insert("c", 0, rendering(3));
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find("a", 0), nullptr);
    ASSERT_NE(cache.find("c", 0), nullptr);
}

}  // namespace
