#pragma once
// One small file of the player's (records, settings) in its folder, read
// whole and replaced whole, so that no moment leaves it half written: a new
// text goes to a temporary file beside it, which is flushed to the disk and
// then renamed over the old one. Games running at once on one folder take
// turns through a lock file beside it, which is only ever tried, never
// waited for: a game that finds it taken tries again later.

#include <string>
#include <string_view>

/// The file NAME in a folder, with its lock NAME.lock and its temporaries
/// NAME.tmp-*.
class PlayerFile {
public:
    /// How a read went.
    enum class Reading {
        Read,        ///< the text is read (perhaps not all: see `read`)
        Missing,     ///< there is no such file
        Unreadable,  ///< something is there, but cannot be read as a file
    };

    /// The file `name` in `folder` (UTF-8, ending in '/').
    PlayerFile(std::string folder, std::string name);

    /// The folder, ending in '/'.
    const std::string& folder() const { return folder_; }
    /// The file's own name.
    const std::string& name() const { return name_; }

    /// Reads the file into `text`: at most kLargestPlayerText + 1 bytes
    /// (store/PlayerText.h), so that a larger file shows as too large
    /// without being read whole.
    Reading read(std::string& text) const;
    /// Replaces the file with `text`; false when it could not, and the file
    /// is then as it was.
    bool replace(std::string_view text) const;
    /// Renames the file to NAME.damaged-YYYYMMDD-HHMMSS (local time; "-2",
    /// "-3", ... added when that is taken). The new name, without the
    /// folder; empty when the file could not be moved.
    std::string setAside() const;
    /// Makes the folder when it is missing; false when it is not there after.
    bool makeFolder() const;
    /// Removes the temporaries of replacements cut short. Only while the
    /// lock is held: otherwise one may be another game's, being written.
    void removeTemporaries() const;

    /// The lock, held while this object lives.
    class Lock {
    public:
        Lock() = default;
        Lock(Lock&& other) noexcept;
        Lock& operator=(Lock&& other) noexcept;
        ~Lock();
        /// Whether no other game can update the file meanwhile: the lock is
        /// held, or (in the browser) no other game runs.
        bool held() const { return held_; }
        /// Whether another game holds the lock now: try again later.
        bool taken() const { return taken_; }

    private:
        friend class PlayerFile;
        void release();
        bool held_ = false;
        bool taken_ = false;
#ifdef _WIN32
        void* handle_ = nullptr;
#else
        int descriptor_ = -1;
#endif
    };
    /// Takes the lock when no other game holds it, without waiting: `taken`
    /// when another game does (it holds it only while it updates the file).
    /// Neither held nor taken when the lock file cannot be made (no folder,
    /// or a read-only one): updates then go on without it. Always held in
    /// the browser, where one game runs alone.
    Lock tryLock() const;

    /// For tests: called with the temporary's path when it is written and
    /// flushed, just before it replaces the file. Returning true stops there
    /// as if the program were killed: the temporary stays behind and the
    /// file is not replaced. Null in the game.
    static inline bool (*faultBeforeRename)(const std::string& temporary) = nullptr;

private:
    std::string path() const { return folder_ + name_; }

    std::string folder_;
    std::string name_;
};
