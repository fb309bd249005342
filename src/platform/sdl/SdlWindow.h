#pragma once
// The game window, its renderer and the frame pacing.

#include <string>

#include <SDL_render.h>
#include <SDL_video.h>

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/WindowActivity.h"

namespace platform::sdl {

/// A 640 x 480 window whose renderer draws into a 640 x 480 logical screen,
/// presented 60 times a second.
class SdlWindow {
public:
    /// Width of the game's screen in pixels.
    static constexpr int kWidth = 640;
    /// Height of the game's screen in pixels.
    static constexpr int kHeight = 480;

    SdlWindow();

    /// Sets the caption, now or when the window opens.
    void setTitle(const char* title);
    /// Opens the window and its renderer (SDL video must be started); false
    /// when that fails, with the reason in SDL_GetError.
    bool open();
    /// The renderer; null before `open` succeeded.
    SDL_Renderer* renderer() const { return renderer_; }
    /// Handles every pending event without waiting.
    void pollEvents();
    /// Blocks on events until the window is active again or closed, then
    /// restarts the frame pacing so that no frame is rushed or skipped.
    void waitWhilePaused();
    /// The window's state as its events have told it so far.
    const WindowActivity& activity() const { return activity_; }
    /// Clears the screen to black; -1 without a renderer.
    int clear();
    /// Presents the screen, then sleeps until the next frame is due; -1
    /// without a renderer.
    int present();
    /// False: `present` returns at once, frames are not paced.
    void setPaced(bool paced) { paced_ = paced; }

private:
    std::string title_ = "Tessellux";
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    WindowActivity activity_;
    FramePacer pacer_;
    bool paced_ = true;
};

}  // namespace platform::sdl
