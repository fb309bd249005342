// When the SDL backend pauses the game or reports the window closed.

#include <gtest/gtest.h>

#include "platform/sdl/WindowActivity.h"

namespace {

using platform::sdl::WindowActivity;

// Zeroed first, so that the fields a test does not set have a known value. The type has to be set
// too, as the window event's id means something only under it.
SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

TEST(SdlWindowActivity, AWindowThatNeverHadTheFocusKeepsRunning) {
    WindowActivity activity;
    // Losing the focus counts only after it was gained. A window opened in the background would
    // otherwise start paused.
    activity.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(activity.paused());
}

TEST(SdlWindowActivity, PausesWhileTheFocusIsAway) {
    WindowActivity activity;
    activity.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(activity.paused());
    activity.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(activity.paused());
    activity.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(activity.paused());
}

// No focus event is sent here, so these pauses work without the focus ever having been gained.
// Each has its own event that ends it.
TEST(SdlWindowActivity, PausesWhileMinimisedOrHidden) {
    WindowActivity activity;
    activity.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(activity.paused());
    activity.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(activity.paused());
    // A browser tab sent to the background, then brought back.
    activity.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(activity.paused());
    activity.handle(windowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(activity.paused());
}

TEST(SdlWindowActivity, StaysClosedAndNeverPausesOnceClosed) {
    WindowActivity activity;
    // Minimised first, so that a reason to pause is present when the close arrives and closing has
    // to override it.
    activity.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    activity.handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(activity.closed());
    EXPECT_FALSE(activity.paused());
    // Regaining the focus must not undo the close.
    activity.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(activity.closed());

    // SDL's request to quit is an event of its own, without a window event, and has to close as
    // well.
    WindowActivity quit;
    SDL_Event event{};
    event.type = SDL_QUIT;
    quit.handle(event);
    EXPECT_TRUE(quit.closed());
}

}  // namespace
