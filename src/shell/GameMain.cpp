#include "shell/GameMain.h"

#include <charconv>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/Kit.h"
#include "platform/ShellKit.h"
#include "program/Entry.h"

std::optional<ShellOptions> parseGameArguments(int count, const char* const* values, std::string& error) {
    ShellOptions options;
    bool gameGiven = false;
    for (int index = 1; index < count; ++index) {
        const std::string argument = values[index];
        const bool hasValue = index + 1 < count;
        if (argument == "--watch" && hasValue) {
            options.watchFile = values[++index];
        } else if (argument == "--game" && hasValue) {
            const char* text = values[++index];
            const char* end = text + std::strlen(text);
            const auto [rest, failure] = std::from_chars(text, end, options.watchGame);
            if (failure != std::errc{} || rest != end || options.watchGame < 1) {
                error = std::string("--game takes a game number from 1, not '") + text + "'";
                return std::nullopt;
            }
            gameGiven = true;
        } else {
            error = "unknown argument '" + argument + "'";
            return std::nullopt;
        }
    }
    if (gameGiven && options.watchFile.empty()) {
        error = "--game goes with --watch FILE";
        return std::nullopt;
    }
    return options;
}

#ifdef __EMSCRIPTEN__

namespace {

// The most frames one animation frame runs: the pacing shows at least one
// frame in every eleven while it catches up with the music.
constexpr int kMostFramesInATurn = 12;

// One call of the browser's animation frame: a turn of the shell's loop when
// one is due (the game's frames come 60 times a second whatever the
// display's rate; the shell's own screens answer at once).
void browserTurn(void* context) {
    Shell& shell = *static_cast<Shell*>(context);
    runEntry([&shell] {
        // Frames that catch up with the music run unseen, several in one
        // call, up to the bound after which the pacing shows one.
        for (int frame = 0; frame < kMostFramesInATurn; ++frame) {
            const bool waitsForFrame = shell.mode() == Shell::Mode::Playing || shell.mode() == Shell::Mode::Watching;
            if (waitsForFrame && platform::windowActive() && !platform::frameDue()) return 0;
            if (!shell.turn()) {
                shell.finish();
                emscripten_cancel_main_loop();
                return 0;
            }
            if (!waitsForFrame) return 0;
        }
        return 0;
    });
}

}  // namespace

int runGame(const ShellOptions& options) {
    // The page calls the turns after main has returned: the shell outlives it.
    static Shell shell(options);
    return runEntry([] {
        if (!shell.start()) return 1;
        // Never returns: the browser calls browserTurn at every display refresh.
        emscripten_set_main_loop_arg(browserTurn, &shell, 0, true);
        return 0;
    });
}

#else

int runGame(const ShellOptions& options) {
    Shell shell(options);
    return runEntry([&shell] {
        const bool started = shell.start();
        if (started) {
            while (shell.turn()) {
            }
        }
        shell.finish();
        // Without a window the game cannot be played: that is a failure.
        return started ? 0 : 1;
    });
}

#endif
