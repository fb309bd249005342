// Tessellux: the program's entry. Runs the game until its window closes.
//
//   tessellux                        play
//   tessellux --watch FILE [--game N]  watch a recording (game N of it)

#include <cstdio>

#include "platform/Files.h"
#include "platform/ShellKit.h"
#include "shell/GameMain.h"

int main(int argc, char** argv) {
    const platform::ProgramArguments arguments(argc, argv);
    std::string error;
    auto options = parseGameArguments(arguments.count(), arguments.values(), error);
    if (!options) {
        std::fprintf(stderr, "tessellux: %s\nusage: tessellux [--watch FILE [--game N]]\n", error.c_str());
        return 2;
    }
    options->folder = platform::playerFolder();
    return runGame(*options);
}
