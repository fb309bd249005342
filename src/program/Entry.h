#pragma once
// The one place where the program's mistakes end it: every entry (the game's
// and the replay tool's) runs its start-up and frame loop through `runEntry`.

#include <functional>

/// Runs `body` (start-up and frame loop) and returns what it returns. An
/// exception that leaves it (a ProgrammingError, an index outside a list) is
/// a mistake in the program: its text is shown by
/// `platform::showErrorAndExit`, which ends the process with exit code -1.
int runEntry(const std::function<int()>& body);

/// The game from start-up until its window is closed, through `runEntry`:
/// returns 0, or 1 when no window could be opened (the reason is then on
/// standard error). In the browser it hands the frames to the page's
/// animation frames after start-up and never returns.
int runGame();
