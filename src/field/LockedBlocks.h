#pragma once
// The blocks a piece hands to the pile when it locks: none or four, held
// without touching the heap.

#include <array>
#include <cstddef>

#include "field/Block.h"

/// A short list of blocks: empty on most frames, the piece's four when it locks.
struct LockedBlocks {
    std::array<Block, 4> blocks{};
    std::size_t count = 0;

    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    const Block* begin() const { return blocks.data(); }
    const Block* end() const { return blocks.data() + count; }
    /// Appends a block; a fifth is a programming error.
    void push(const Block& block) { blocks.at(count++) = block; }
};
