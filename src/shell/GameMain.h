#pragma once
// The game's entry: its command line and its loop, on the desktop and in the
// browser.

#include <optional>
#include <string>

#include "shell/Shell.h"

/// The game's command line: `tessellux [--watch FILE [--game N]]`. Empty,
/// with the reason in `error`, when it is not understood.
std::optional<ShellOptions> parseGameArguments(int count, const char* const* values, std::string& error);

/// The game from start-up until it ends, through `runEntry`: returns 0, or 1
/// when no window could be opened or the recording to watch cannot be read
/// (the reason is then on standard error). In the browser it hands the turns
/// of the loop to the page's animation frames after start-up and never
/// returns.
int runGame(const ShellOptions& options);
