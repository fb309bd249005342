// Tessellux: the program's entry. Runs the frame loop until the window closes.

#include "app/Entry.h"

int main() { return runGame(); }
