// Tessellux: the program's entry. Runs the frame loop until the window closes.

#include "app/Entry.h"
#include "app/Program.h"

int main() {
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
