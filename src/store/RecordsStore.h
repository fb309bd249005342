#pragma once
// The player's records in records.txt, kept across runs and across games
// running at once on one folder.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/JobThread.h"
#include "store/Records.h"

/// The records file of one folder. Every finished game counts at once in
/// the records the game shows; the file is updated by the writer's thread
/// (platform/JobThread.h), which adds the game to the file as it stands at
/// that moment, under its lock, so that games played at once lose nothing
/// of each other's. While another game holds the lock the update is tried
/// again later, and frames go on. When the file cannot be kept (no folder
/// given, a newer version's file, a folder that cannot be written) the
/// records are kept in memory for this run, and the player is told once.
///
/// Games that are still not in the file when the program closes are kept
/// aside in a pending file of their own, which the next start adds to the
/// records exactly once (store/PendingGames.h).
class RecordsStore {
public:
    /// Records in `folder` (UTF-8, ending in '/'; "" for memory only, without
    /// a word). Messages go to `log` (may be null), one line each. The file's
    /// work goes to `jobs`; without, it is done at once, waiting for the
    /// lock while another game holds it (tools and tests).
    RecordsStore(std::string folder, std::FILE* log, platform::JobThread* jobs = nullptr);
    /// Closes (`close`).
    ~RecordsStore();
    RecordsStore(const RecordsStore&) = delete;
    RecordsStore& operator=(const RecordsStore&) = delete;

    /// Reads the records without waiting for the lock: none when there is
    /// no file yet, with the games of pending files added. The writer then
    /// tidies the folder under the lock: a damaged or unreadable file is set
    /// aside as records.txt.damaged-YYYYMMDD-HHMMSS and the records start
    /// anew, and pending files are added to the file and removed.
    const Records& load();
    /// Adds a finished game to the records shown at once, and hands the
    /// file's update to the writer. The records with the game: as the file
    /// stood at the writer's last update, with the games it has not yet
    /// written.
    const Records& add(const GameResult& game);
    /// The records as last loaded or added to.
    const Records& records() const { return records_; }
    /// Whether the records are still written to the file this run.
    bool keepsFile() const;
    /// At the program's end, once the writer had its time
    /// (JobThread::finish): the games it has not written to the file are
    /// kept aside in records.txt.pending-SESSION (written without the
    /// lock), for the next start to add, and the writer adds nothing more.
    /// How many games were kept aside. Only the first call does anything.
    std::size_t close();

private:
    struct Shared;

    // Hands the file's update to the writer; the records as they now stand.
    const Records& update();

    std::shared_ptr<Shared> shared_;
    platform::JobThread* jobs_;
    Records records_;
    std::uint64_t gamesEnded_ = 0;
};
