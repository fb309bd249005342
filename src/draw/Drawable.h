#pragma once
// The root of the drawing toolkit: anything with a screen position that can
// draw itself into the current draw target.

/// Something that draws itself with its top-left corner at (`x`, `y`).
///
/// There is no virtual destructor: every drawable is destroyed by its owner
/// under its own type, never through a `Drawable*`. The protected destructor
/// makes deleting through this base a compile error instead of a leak.
class Drawable {
public:
    /// Screen x of the top-left corner in pixels; read at the next `draw()`.
    int x = 0;
    /// Screen y of the top-left corner in pixels; read at the next `draw()`.
    int y = 0;

    /// Draws at the current position, immediately, through the kit.
    virtual void draw() = 0;

protected:
    Drawable() = default;
    Drawable(const Drawable&) = default;
    Drawable& operator=(const Drawable&) = default;
    ~Drawable() = default;
};
