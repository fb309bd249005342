#include "platform/sdl/Scaling.h"

#include <algorithm>
#include <cstdint>

namespace platform::sdl {
namespace {

PixelRect centred(int outputWidth, int outputHeight, int width, int height) {
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

}  // namespace

PixelRect fitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
    if (outputWidth <= 0 || outputHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
    // The largest size that fits, found in whole pixels: the side that binds
    // is used in full, the other follows the picture's aspect.
    const std::int64_t across = std::int64_t{outputWidth} * pictureHeight;
    const std::int64_t down = std::int64_t{outputHeight} * pictureWidth;
    int fitWidth = outputWidth;
    int fitHeight = outputHeight;
    if (across <= down) {
        fitHeight = static_cast<int>((across + pictureWidth / 2) / pictureWidth);
    } else {
        fitWidth = static_cast<int>((down + pictureHeight / 2) / pictureHeight);
    }
    const int multiple = std::min(outputWidth / pictureWidth, outputHeight / pictureHeight);
    // A whole multiple that loses little of the window is worth its crispness.
    if (multiple >= 1 && std::int64_t{pictureWidth} * multiple * 100 >= std::int64_t{fitWidth} * 85) {
        return centred(outputWidth, outputHeight, pictureWidth * multiple, pictureHeight * multiple);
    }
    return centred(outputWidth, outputHeight, fitWidth, fitHeight);
}

Presentation planPresentation(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight,
                              int maxTextureSide) {
    Presentation plan;
    plan.destination = fitPicture(outputWidth, outputHeight, pictureWidth, pictureHeight);
    const PixelRect& place = plan.destination;
    if (place.w <= 0 || place.h <= 0) return plan;
    plan.bars = place.x > 0 || place.y > 0 || place.w < outputWidth || place.h < outputHeight;
    const bool wholeMultiple = place.w % pictureWidth == 0 && place.h % pictureHeight == 0 &&
                               place.w / pictureWidth == place.h / pictureHeight;
    if (wholeMultiple) return plan;
    plan.smooth = true;
    // The next whole multiple up, within the texture's limit.
    int multiple = std::max((place.w + pictureWidth - 1) / pictureWidth, (place.h + pictureHeight - 1) / pictureHeight);
    while (multiple > 1 && (std::int64_t{pictureWidth} * multiple > maxTextureSide ||
                            std::int64_t{pictureHeight} * multiple > maxTextureSide)) {
        --multiple;
    }
    plan.prescale = std::max(multiple, 1);
    return plan;
}

}  // namespace platform::sdl
