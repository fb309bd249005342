// Tessellux: the program's entry. Runs the frame loop until the window closes.

#include <exception>

#include "platform/Kit.h"
#include "program/Program.h"

int main() {
    try {
        Program program;
        if (!program.startUp()) return 1;
        while (program.runFrame()) {
        }
    } catch (const std::exception& error) {
        // A mistake in the program itself: shown, then the program ends with -1.
        platform::showErrorAndExit(error.what());
    }
    return 0;
}
