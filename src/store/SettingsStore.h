#pragma once
// The player's settings in settings.txt, kept across runs.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/JobThread.h"
#include "store/Settings.h"

/// The settings file of one folder, read at start and replaced whole on
/// every change, by the writer's thread (platform/JobThread.h) under the
/// file's lock: while another game holds it, the writer tries again later.
/// A damaged or unreadable file is set aside as
/// settings.txt.damaged-YYYYMMDD-HHMMSS and the defaults take its place; a
/// newer version's file is left as it is and nothing is saved this run,
/// like in a folder that cannot be written. The player is told once. A game
/// key bound to a key the game keeps for itself gets its default keys back,
/// with a word, and the file keeps the rest (store/Settings.h).
class SettingsStore {
public:
    /// Settings in `folder` (UTF-8, ending in '/'; "" for none: nothing is
    /// read or saved, without a word). Messages go to `log` (may be null).
    /// The file's work goes to `jobs`; without, it is done at once, waiting
    /// for the lock while another game holds it (tools and tests).
    SettingsStore(std::string folder, std::FILE* log, platform::JobThread* jobs = nullptr);

    /// The saved settings, or the defaults when there are none to read;
    /// read without waiting for the lock. The writer then sets a damaged
    /// file aside. Says which game keys fell back to their defaults.
    Settings load();
    /// Hands `settings` to the writer to replace the saved ones. False when
    /// they will not be saved: the file is not kept, or the settings are
    /// ones the game would not read back (a reserved key or a key bound
    /// twice). Done at once, whether they were saved.
    bool save(const Settings& settings);
    /// Whether the settings are still written to the file this run.
    bool keepsFile() const;
    /// At the program's end, once the writer had its time
    /// (JobThread::finish): says so when the last settings given are not
    /// saved (another game held the lock all that time).
    void close();

private:
    struct Shared;

    // Hands the file's update to the writer.
    void update();

    std::shared_ptr<Shared> shared_;
    platform::JobThread* jobs_;
};
