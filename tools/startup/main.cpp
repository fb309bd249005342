// tessellux-startup: the game itself, which also reports on standard error
// when it presented its first frame, for the start-up measurement
// (scripts/perf/startup.sh). The game does not carry the report. It keeps no
// records, settings or recordings.

#include "platform/sdl/control/SdlControl.h"
#include "shell/GameMain.h"

int main() {
    platform::sdl::reportFirstFrame();
    return runGame(ShellOptions{});
}
