#include "draw/ProgressBar.h"

#include <cmath>
#include <limits>

namespace {

// The right edge of the filled share. The quotient is taken in double first,
// then scaled and truncated toward zero, so 1 of 3 over 200 pixels fills 66
// and -1 of 3 fills -66. The result is not clamped to the bar: values beyond
// the maximum, or below zero, reach past its ends. Only a result outside the
// int range is held at the range's end.
int filledRight(int x, int width, int value, int maximum) {
    if (maximum == 0) return x + width;
    const double share = static_cast<double>(value) / static_cast<double>(maximum);
    const double edge = static_cast<double>(x) + std::trunc(share * static_cast<double>(width));
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (!(edge >= lowest)) return std::numeric_limits<int>::min();
    if (edge > highest) return std::numeric_limits<int>::max();
    return static_cast<int>(edge);
}

}  // namespace

void ProgressBar::draw() {
    const int right = x + width;
    const int bottom = y + height;
    // Every Picture clears `stretch` after a stretched draw, so both
    // rectangles are armed again on every frame.
    background.x = x;
    background.y = y;
    background.x2 = right;
    background.y2 = bottom;
    background.stretch = true;
    foreground.x = x;
    foreground.y = y;
    foreground.x2 = filledRight(x, width, value, maximum);
    foreground.y2 = bottom;
    foreground.stretch = true;
    drawMembers();
}

void ProgressBar::loadGraphs(const char* backgroundFile, const char* foregroundFile, int width,
                             int height) {
    const platform::GraphicHandle backgroundHandle = platform::loadImage(backgroundFile);
    const platform::GraphicHandle foregroundHandle = platform::loadImage(foregroundFile);
    setGraphs(backgroundHandle, foregroundHandle, width, height);
}

void ProgressBar::setGraphs(platform::GraphicHandle backgroundHandle,
                            platform::GraphicHandle foregroundHandle, int width, int height) {
    background.handle = backgroundHandle;
    foreground.handle = foregroundHandle;
    this->width = width;
    this->height = height;
    erase(static_cast<int>(members.size()));
    add(&background);
    add(&foreground);
}

void ProgressBar::setValue(int value, int maximum) {
    this->value = value;
    this->maximum = maximum;
}

void ProgressBar::resize(int width, int height) { setSize(width, height); }

void ProgressBar::setSize(int width, int height) {
    this->width = width;
    this->height = height;
}
