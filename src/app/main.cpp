// Tessellux: the program's entry. Runs the frame loop until the window closes.

#include "app/Program.h"

int main() {
    Program program;
    if (program.startUp()) {
        while (program.runFrame()) {
        }
    }
    return 0;
}
