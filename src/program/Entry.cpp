#include "program/Entry.h"

#include <exception>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "program/Program.h"
#include "platform/Kit.h"

int runEntry(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        platform::showErrorAndExit(error.what());
    }
}

#ifdef __EMSCRIPTEN__

namespace {

// One call of the browser's animation frame: the frame pacer decides whether
// a game frame is due, and at most one runs.
void browserFrame(void* context) {
    Program& program = *static_cast<Program*>(context);
    runEntry([&program] {
        if (platform::frameDue() && !program.runFrame()) emscripten_cancel_main_loop();
        return 0;
    });
}

}  // namespace

int runGame() {
    // The page calls the frames after main has returned: the program outlives it.
    static Program program;
    return runEntry([] {
        if (!program.startUp()) return 1;
        // Never returns: the browser calls browserFrame at every display refresh.
        emscripten_set_main_loop_arg(browserFrame, &program, 0, true);
        return 0;
    });
}

#else

int runGame() {
    Program program;
    return runEntry([&program] {
        if (program.startUp()) {
            while (program.runFrame()) {
            }
        }
        // Without a window the game cannot be played: that is a failure.
        return program.windowOpened ? 0 : 1;
    });
}

#endif
