/*
 * Turns finger events into gestures measured in game pixels. touchView expresses the picture's
 * place as fractions of the output, and handle maps each finger position through that view before
 * passing it to the recogniser. The recogniser hears of a changed view before it gets the event,
 * so the step length already fits the new scale.
 */
#include "platform/sdl/TouchInput.h"

#include "platform/Kit.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// The smallest step a finger is asked to make in the page, in CSS pixels.
constexpr float kSmallestCssStep = 24;

}  // namespace

TouchView touchView(int outputWidth, int outputHeight, const PixelRect& destination, float cssPixelsPerPixel) {
    TouchView view;
    if (outputWidth <= 0 || outputHeight <= 0 || destination.w <= 0 || destination.h <= 0) return view;
    view.left = static_cast<float>(destination.x) / static_cast<float>(outputWidth);
    view.top = static_cast<float>(destination.y) / static_cast<float>(outputHeight);
    view.width = static_cast<float>(destination.w) / static_cast<float>(outputWidth);
    view.height = static_cast<float>(destination.h) / static_cast<float>(outputHeight);
    if (cssPixelsPerPixel > 0) {
        const float cssPerGamePixel =
            cssPixelsPerPixel * static_cast<float>(destination.w) / static_cast<float>(kScreenWidth);
        // With 0.5 CSS pixels per output pixel and a picture kScreenWidth wide, 24 / 0.5 asks for
        // 48 game pixels; a larger default cell wins.
        view.cell = std::max(view.cell, kSmallestCssStep / cssPerGamePixel);
    }
    return view;
}

bool TouchInput::handle(const SDL_TouchFingerEvent& finger, const TouchView& view, bool cancelled,
                        KeyPress& press) {
    seen_ = true;
    if (!(view == view_)) {
        view_ = view;
        gestures_.pictureMoved();
        gestures_.setCellSize(view.cell);
    }
    if (view.width <= 0 || view.height <= 0) return false;
    // With left 0.25 and width 0.5, a finger at 0.5 lands on half of kScreenWidth. Fingers beside
    // the picture give values outside the screen's range.
    const float x = (finger.x - view.left) / view.width * static_cast<float>(kScreenWidth);
    const float y = (finger.y - view.top) / view.height * static_cast<float>(kScreenHeight);
    switch (finger.type) {
    case SDL_FINGERDOWN:
        gestures_.down(finger.fingerId, x, y, finger.timestamp);
        return false;
    case SDL_FINGERMOTION:
        gestures_.move(finger.fingerId, x, y, finger.timestamp);
        return false;
    case SDL_FINGERUP:
        if (cancelled) {
            gestures_.cancel(finger.fingerId);
            return false;
        }
        press = KeyPress{};
        press.target = gestures_.up(finger.fingerId, x, y, finger.timestamp);
        // Clamping comes before the cast because converting a float too large for 16 bits is
        // undefined.
        press.x = static_cast<std::int16_t>(std::clamp(x, -1.0f, static_cast<float>(kScreenWidth)));
        press.y = static_cast<std::int16_t>(std::clamp(y, -1.0f, static_cast<float>(kScreenHeight)));
        return press.target != 0;
    default:
        return false;
    }
}

}  // namespace platform::sdl
