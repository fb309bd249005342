#pragma once
// Rendered lines of text, kept so that each distinct line is rendered once.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Kit.h"
#include "platform/sdl/Texture.h"

namespace platform::sdl {

/// Textures of rendered text keyed by (text, colour). Looking a line up
/// never allocates; the table is emptied when it would pass its capacity,
/// so a game that keeps making new lines cannot grow it without bound.
class TextCache {
public:
    /// At most `capacity` entries (at least 1) are kept.
    explicit TextCache(std::size_t capacity = 2048) : capacity_(capacity == 0 ? 1 : capacity) {}

    /// The entry of (text, colour), or null when it is not cached.
    const SizedTexture* find(std::string_view text, Colour colour) const;
    /// Stores the rendering of (text, colour), emptying the table first when
    /// it is full, and returns the stored entry.
    const SizedTexture& insert(std::string_view text, Colour colour, SizedTexture rendered);
    /// Number of cached entries.
    std::size_t size() const { return entries_.size(); }
    /// Destroys every cached texture.
    void clear() { entries_.clear(); }

private:
    struct Key {
        Colour colour = 0;
        std::string text;
    };
    struct KeyView {
        KeyView(Colour c, std::string_view t) : colour(c), text(t) {}
        KeyView(const Key& key) : colour(key.colour), text(key.text) {}  // implicit: lets a stored Key be hashed and compared as a view
        Colour colour;
        std::string_view text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(KeyView key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(KeyView a, KeyView b) const { return a.colour == b.colour && a.text == b.text; }
    };

    std::size_t capacity_;
    std::unordered_map<Key, SizedTexture, KeyHash, KeyEqual> entries_;
};

}  // namespace platform::sdl
