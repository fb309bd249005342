#pragma once
// The one place where the program's mistakes end it: every entry (the game's
// and the tools') runs its start-up and frame loop through `runEntry`.

#include <functional>

/// Runs `body` (start-up and frame loop) and returns what it returns. An
/// exception that leaves it (a ProgrammingError, an index outside a list) is
/// a mistake in the program: its text is shown by
/// `platform::showErrorAndExit`, which ends the process with exit code -1.
int runEntry(const std::function<int()>& body);
