#pragma once
// A sprite: one picture at one screen position.

#include "platform/Kit.h"

/// An image handle and a position. Stands alone: not a Drawable.
class Drawable_protoType final {
public:
    /// The picture drawn; 0 in a new sprite.
    platform::GraphicHandle handle = 0;
    /// Top-left corner on screen.
    int x = 0;
    int y = 0;

    /// Loads `path` as the picture and moves the sprite to (0, 0).
    virtual void load(const char* path);
    /// Draws the picture at (x, y) with transparency.
    virtual void draw() { platform::drawImage(x, y, handle); }
    /// Sets the picture.
    virtual void setHandle(platform::GraphicHandle newHandle) { handle = newHandle; }
    /// The picture.
    virtual platform::GraphicHandle getHandle();
};
