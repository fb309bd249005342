#pragma once
// The player's records in records.txt, kept across runs and across games
// running at once on one folder.

#include <cstdio>
#include <string>

#include "store/KeptFile.h"
#include "store/Records.h"

/// The records file of one folder. Every finished game is added to the file
/// as it stands at that moment, under its lock, so that games played at once
/// lose nothing of each other's. When the file cannot be kept (no folder
/// given, a newer version's file, a folder that cannot be written) the
/// records are kept in memory for this run, and the player is told once.
class RecordsStore {
public:
    /// Records in `folder` (UTF-8, ending in '/'; "" for memory only, without
    /// a word). Messages go to `log` (may be null), one line each.
    RecordsStore(std::string folder, std::FILE* log);

    /// Reads the records: none when there is no file yet; a damaged or
    /// unreadable file is set aside as records.txt.damaged-YYYYMMDD-HHMMSS
    /// and the records start anew.
    const Records& load();
    /// Adds a finished game to the records as they now stand in the file
    /// and writes them back; the records with the game.
    const Records& add(const GameResult& game);
    /// The records as last loaded or added to.
    const Records& records() const { return records_; }
    /// Whether the records are still written to the file this run.
    bool keepsFile() const { return file_.keeps(); }

private:
    KeptFile file_;
    Records records_;
};
