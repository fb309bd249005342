// Pictures and text of the headless backend. Each file is decoded once so
// that its size is real; only the size and the path are kept, and loading the
// file again gives the same handle. Drawing draws nothing and, when recording
// is on, appends the call to the record.

#include <SDL_image.h>

#include <algorithm>
#include <utility>

#include "platform/AssetPath.h"
#include "platform/Kit.h"
#include "platform/RegularFile.h"
#include "platform/headless/HeadlessState.h"

namespace platform {

namespace detail = headless::detail;
using headless::DrawCall;

namespace {

const std::string* fileOf(GraphicHandle handle) {
    const detail::Image* image = detail::findImage(handle);
    return image == nullptr ? nullptr : image->file;
}

// The drawing calls with recording on, kept out of the callers so that a
// draw without recording costs a test and a bounds check.
[[gnu::noinline]] void recordImage(int x, int y, GraphicHandle handle) {
    const std::string* file = fileOf(handle);
    if (DrawCall* call = detail::recordDraw(DrawCall::Kind::Image)) {
        call->x1 = x;
        call->y1 = y;
        call->file = file;
    }
}

[[gnu::noinline]] void recordStretched(int x1, int y1, int x2, int y2, GraphicHandle handle) {
    const std::string* file = fileOf(handle);
    if (DrawCall* call = detail::recordDraw(DrawCall::Kind::Stretched)) {
        call->x1 = x1;
        call->y1 = y1;
        call->x2 = x2;
        call->y2 = y2;
        call->file = file;
    }
}

}  // namespace

GraphicHandle loadImage(const char* path) {
    if (path == nullptr) return -1;
    auto& s = detail::state();
    detail::FileKey key{resolveAssetPath(path), path};
    if (const auto known = s.imageHandles.find(key); known != s.imageHandles.end()) return known->second;
    // A file that cannot be read is tried again on its next load. Only a
    // regular file is opened: a named pipe would block the load.
    if (!isRegularFile(key.first)) return -1;
    SDL_Surface* surface = IMG_Load(key.first.c_str());
    if (surface == nullptr) return -1;
    s.images.push_back({surface->w, surface->h, s.paths.intern(path)});
    detail::refreshDrawView(s);
    SDL_FreeSurface(surface);
    const auto handle = static_cast<GraphicHandle>(s.images.size());
    s.imageHandles.emplace(std::move(key), handle);
    return handle;
}

bool imageSize(GraphicHandle handle, int& width, int& height) {
    const detail::Image* image = detail::findImage(handle);
    if (image == nullptr) return false;
    width = image->width;
    height = image->height;
    return true;
}

void drawImage(int x, int y, GraphicHandle handle) {
    // Without recording a draw does nothing at all.
    if (detail::drawView.record) recordImage(x, y, handle);
}

void drawImageStretched(int x1, int y1, int x2, int y2, GraphicHandle handle) {
    if (detail::drawView.record) recordStretched(x1, y1, x2, y2, handle);
}

Colour makeColor(int red, int green, int blue) {
    const auto component = [](int value) { return static_cast<Colour>(std::clamp(value, 0, 255)); };
    return component(red) << 16 | component(green) << 8 | component(blue);
}

void drawText(int x, int y, Colour colour, const char* text) {
    if (DrawCall* call = detail::recordDraw(DrawCall::Kind::Text)) {
        call->x1 = x;
        call->y1 = y;
        call->colour = colour;
        if (text != nullptr) call->text = text;
    }
}

void setBlendMode(BlendMode mode, int opacity) {
    auto& s = detail::state();
    s.blendMode = mode;
    s.blendParam = opacity;
    if (DrawCall* call = detail::recordDraw(DrawCall::Kind::Blend)) {
        call->mode = static_cast<int>(mode);
        call->param = opacity;
    }
}

}  // namespace platform
