#include "program/Entry.h"

#include <exception>

#include "program/Program.h"
#include "platform/Kit.h"

int runEntry(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        platform::showErrorAndExit(error.what());
    }
}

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
