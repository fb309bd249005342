#pragma once
// A touch screen as a third keyboard: SDL's finger events, read where the
// game's picture lies in the window, become presses of the game keys and
// taps on the shell's touch targets (platform/TouchGestures.h).

#include <SDL_events.h>

#include "platform/ShellKit.h"
#include "platform/TouchGestures.h"
#include "platform/sdl/Scaling.h"

namespace platform::sdl {

/// Where the game's picture lies in the window, for reading touches.
struct TouchView {
    /// The picture's top-left corner, as a fraction of the window's width
    /// and height (SDL's finger positions are such fractions).
    float left = 0;
    float top = 0;
    /// Its width and height, as fractions of the window's.
    float width = 1;
    float height = 1;
    /// A step's length, in game pixels: a cell's, or more where a cell is
    /// shown too small for a finger (touchView).
    float cell = TouchRules{}.cellPixels;

    /// The same view.
    bool operator==(const TouchView&) const = default;
};

/// The view of a picture that lies at `destination` in an output of
/// `outputWidth` x `outputHeight` pixels. In the page (`cssPixelsPerPixel`
/// above zero: the CSS pixels an output pixel is shown at) a step is at
/// least 24 CSS pixels, however small the picture.
TouchView touchView(int outputWidth, int outputHeight, const PixelRect& destination, float cssPixelsPerPixel);

/// The touch screen's part of the game keys and of the shell's presses.
class TouchInput {
public:
    /// Takes one finger event, read in `view`; `cancelled` when the system
    /// took the finger away rather than the player lifting it (the page
    /// knows; SDL reports both as a lift). True, with `press` filled, when
    /// the event ends a tap on a touch target. A view unlike the last one
    /// (the window resized, the device turned) moves no piece by itself.
    bool handle(const SDL_TouchFingerEvent& finger, const TouchView& view, bool cancelled, KeyPress& press);
    /// The recogniser behind it: the targets, the frame's keys.
    TouchGestures& gestures() { return gestures_; }
    /// Whether a finger has touched the screen since the start.
    bool seen() const { return seen_; }

private:
    bool seen_ = false;
    TouchGestures gestures_;
    TouchView view_;
};

}  // namespace platform::sdl
