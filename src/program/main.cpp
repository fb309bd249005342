// Tessellux: the program's entry. Runs the frame loop until the window closes.

#include "program/Entry.h"

int main() { return runGame(); }
