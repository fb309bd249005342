/*
 * Caches rendered text by its colour and characters; a lookup hashes and compares a KeyView, so it
 * builds no string.
 */
#include "platform/sdl/TextCache.h"

#include <functional>
#include <utility>

namespace platform::sdl {

std::size_t TextCache::KeyHash::operator()(KeyView key) const {
    const std::size_t textHash = std::hash<std::string_view>{}(key.text);
    return textHash ^ (std::hash<Colour>{}(key.colour) + 0x9E3779B97F4A7C15ULL + (textHash << 6) + (textHash >> 2));
}

const SizedTexture* TextCache::find(std::string_view text, Colour colour) const {
    const auto found = entries_.find(KeyView{colour, text});
    return found == entries_.end() ? nullptr : &found->second;
}

const SizedTexture& TextCache::insert(std::string_view text, Colour colour, SizedTexture rendered) {
    // Emptying destroys the textures, so pointers from earlier find calls die here, even when the
    // new key was already cached.
    if (entries_.size() >= capacity_) entries_.clear();
    return entries_.insert_or_assign(Key{colour, std::string(text)}, std::move(rendered)).first->second;
}

}  // namespace platform::sdl

