#pragma once
// The game window, its renderer and the frame pacing.

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <SDL_events.h>
#include <SDL_render.h>
#include <SDL_video.h>

#include "platform/Kit.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/WindowActivity.h"

namespace platform::sdl {

/// A window that opens with a client area of the game's screen size (in the
/// desktop's units) and may be resized, maximised or made fullscreen. The
/// renderer draws into the game's screen, which is presented 60 times a
/// second scaled to fit the window's pixels (Scaling.h: sharp pixels at whole
/// multiples, a sharp enlargement filtered down at other sizes), with black
/// bars around it.
class SdlWindow {
public:
    /// Width of the game's screen in pixels.
    static constexpr int kWidth = kScreenWidth;
    /// Height of the game's screen in pixels.
    static constexpr int kHeight = kScreenHeight;

    /// Called with every event the window takes from SDL's queue.
    using EventHook = void (*)(const SDL_Event& event);

    /// A window not opened yet, captioned "Tessellux" until `setTitle`.
    SdlWindow();

    /// Sets the caption, now or when the window opens.
    void setTitle(const char* title);
    /// Opens the window and its renderer (SDL video must be started); false
    /// when that fails, with the reason in SDL_GetError.
    bool open();
    /// The renderer; null before `open` succeeded. Its target is the game's
    /// 640 x 480 screen, except inside `present`.
    SDL_Renderer* renderer() const { return renderer_; }
    /// The window; null before `open` succeeded.
    SDL_Window* window() const { return window_; }
    /// Sets the function that also sees every event; null for none.
    void setEventHook(EventHook hook) { hook_ = hook; }
    /// Switches between the window and desktop fullscreen; F11 and
    /// Alt+Enter do the same.
    void toggleFullscreen();
    /// Switches to desktop fullscreen (true) or back to the window. In the
    /// browser it does nothing: the page has its own fullscreen button.
    void setFullscreen(bool fullscreen);
    /// Whether the window is in fullscreen (false before `open`).
    bool fullscreen() const;
    /// Handles every pending event without waiting.
    void pollEvents();
    /// Sleeps until an event arrives, then handles it and every other one
    /// pending. In the browser, which cannot wait, it handles the pending
    /// ones only.
    void waitForEvents();
    /// Blocks on events until the window is active again or closed, then
    /// restarts the frame pacing so that no frame is rushed or skipped.
    void waitWhilePaused();
    /// False in the browser, where the program must return to the page
    /// between frames: it neither sleeps in `present` nor waits while paused.
    static constexpr bool canWait() { return !kInBrowser; }
    /// For a caller called back at every display refresh: whether a frame
    /// should start now (FramePacer::frameDue), given how far the music has
    /// been heard, in frames (none when not known).
    bool frameDue(std::optional<double> musicFrames) {
        return pacer_.frameDue(FramePacer::Clock::now(), musicFrames);
    }
    /// Called once a frame is over with how far the music has been heard, in
    /// frames (none when not known): sleeps until the next frame is due. It
    /// does not sleep in the browser, nor when frames are not paced.
    void waitForNextFrame(std::optional<double> musicFrames);
    /// Whether the frame running now is to be shown: false for a frame that
    /// catches up with the music unseen. Frames not paced are all shown.
    bool showsFrame() const { return !paced_ && canWait() ? true : pacer_.showsNext(); }
    /// The frame running now is the first of the music just started.
    void startMusic() { pacer_.startMusic(); }
    /// Called before the frame that started the music is shown: waits until
    /// the music's first sample is heard, so that the frame appears on the
    /// first beat. `heard()` gives how far the music has been heard, in
    /// frames (none until its first buffer is mixed). Waits half a second at
    /// most, since a device that was idle can take a few hundred
    /// milliseconds to start; does not wait in the browser, nor when frames
    /// are not paced.
    template <typename HeardMusic>
    void awaitMusicHeard(HeardMusic heard);
    /// A frame ran without being paced or shown (fast-forward).
    void countUnpacedFrame() { pacer_.countUnpacedFrame(); }
    /// The display refreshes every `refresh` and presents are said to wait
    /// for its vertical blank (zero: they do not); set when the renderer is
    /// made, or by a tool that imitates one. The pacer believes it once it
    /// sees presents wait.
    void setDisplayRefresh(FramePacer::Clock::duration refresh) { pacer_.setDisplayRefresh(refresh); }
    /// The present of the frame (and any wait for the display after it) is
    /// over.
    void presented() { pacer_.presented(FramePacer::Clock::now()); }
    /// Starts the frame pacing afresh (after a pause).
    void restartPacing() { pacer_.restart(); }
    /// The window's state as its events have told it so far.
    const WindowActivity& activity() const { return activity_; }
    /// Clears the screen to black; -1 without a renderer.
    int clear();
    /// Presents the screen; -1 without a renderer.
    int present();
    /// Drops what was drawn without showing it, and does not wait: the
    /// renderer's queued drawing is carried out so it does not pile up.
    /// -1 without a renderer.
    int discard();
    /// Whether frames are paced. When they are not, `waitForNextFrame`
    /// returns at once and every frame is shown.
    void setPaced(bool paced) { paced_ = paced; }
    /// When the last present's drawing was done (the renderer's queue run),
    /// and when the last wait for a frame ended: for measuring where a
    /// frame's time goes.
    FramePacer::Clock::time_point lastDrawn() const { return lastDrawn_; }
    FramePacer::Clock::time_point lastWoken() const { return lastWoken_; }

private:
#ifdef __EMSCRIPTEN__
    static constexpr bool kInBrowser = true;
#else
    static constexpr bool kInBrowser = false;
#endif

    void handle(const SDL_Event& event);
    /// Waits for the next event, with a joystick open looking for one every
    /// `pollMilliseconds`; false when the queue fails.
    static bool nextEvent(SDL_Event& event, Uint32 pollMilliseconds);
    /// Enlarges the new window by the desktop's whole scale where the
    /// desktop leaves that to the program, as far as the screen allows.
    void scaleForDesktop();
    /// The screen enlarged `multiple` times, made when the multiple changes
    /// (the window was resized); null when it could not be made.
    SDL_Texture* prescaled(int multiple);

    FramePacer::Clock::time_point lastDrawn_{};
    FramePacer::Clock::time_point lastWoken_{};
    std::string title_ = "Tessellux";
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;
    SDL_Texture* prescaled_ = nullptr;
    int prescaledMultiple_ = 0;
    int maxTextureSide_ = kWidth;
    EventHook hook_ = nullptr;
    WindowActivity activity_;
    FramePacer pacer_;
    bool paced_ = canWait();
};

template <typename HeardMusic>
void SdlWindow::awaitMusicHeard(HeardMusic heard) {
    using namespace std::chrono_literals;
    if (!paced_ || !canWait()) return;
    const FramePacer::Clock::time_point limit = FramePacer::Clock::now() + 500ms;
    for (FramePacer::Clock::time_point now = FramePacer::Clock::now(); now < limit;
         now = FramePacer::Clock::now()) {
        const std::optional<double> frames = heard();
        if (frames && *frames >= 0) return;
        // Before its first buffer there is no reading: look again shortly.
        const FramePacer::Clock::duration wait =
            frames ? std::chrono::duration_cast<FramePacer::Clock::duration>(-*frames * pacer_.period())
                   : FramePacer::Clock::duration(2ms);
        std::this_thread::sleep_for(std::min(wait, limit - now));
    }
}

}  // namespace platform::sdl
