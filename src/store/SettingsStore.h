#pragma once
// The player's settings in settings.txt, kept across runs.

#include <cstdio>
#include <string>

#include "store/KeptFile.h"
#include "store/Settings.h"

/// The settings file of one folder, read at start and replaced whole on
/// every change. A damaged or unreadable file is set aside as
/// settings.txt.damaged-YYYYMMDD-HHMMSS and the defaults take its place; a
/// newer version's file is left as it is and nothing is saved this run,
/// like in a folder that cannot be written. The player is told once.
class SettingsStore {
public:
    /// Settings in `folder` (UTF-8, ending in '/'; "" for none: nothing is
    /// read or saved, without a word). Messages go to `log` (may be null).
    SettingsStore(std::string folder, std::FILE* log);

    /// The saved settings, or the defaults when there are none to read.
    Settings load();
    /// Replaces the saved settings with `settings`; whether they were saved.
    /// Settings the game would not read back (a reserved key or a key bound
    /// twice) are never saved.
    bool save(const Settings& settings);
    /// Whether the settings are still written to the file this run.
    bool keepsFile() const { return file_.keeps(); }

private:
    KeptFile file_;
};
