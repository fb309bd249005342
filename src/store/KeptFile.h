#pragma once
// What the records and the settings stores share: keeping one player file
// through damage, newer versions and folders that cannot be written, and
// telling the player in one line each time something is wrong.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "store/PlayerFile.h"
#include "store/Records.h"

/// One player file kept by a store. A file that is damaged or cannot be read
/// is set aside and the store starts afresh; one of a newer version is left
/// as it is and, like a folder that cannot be written, ends the keeping for
/// this run: the store plays on in memory. Each kind of message is written
/// at most once. Used by one thread at a time: the writer's (platform/JobThread.h).
class KeptFile {
public:
    /// The words of the messages about the file.
    struct Words {
        /// The file's name, "records.txt".
        const char* name;
        /// What a store does after setting a damaged file aside: "started new records".
        const char* afresh;
        /// What this run loses when the file cannot be kept: "this run's records are not saved".
        const char* unkept;
    };

    /// The file of `words` in `folder` (UTF-8, ending in '/'; "" for none:
    /// nothing is kept, and nothing said). Messages go to `log` (may be null).
    KeptFile(std::string folder, const Words& words, std::FILE* log);

    /// Whether the file is still read and written this run.
    bool keeps() const { return keeps_; }

    /// Readies an update of a kept file without waiting: makes the folder,
    /// tries the lock (PlayerFile::tryLock) and, once it is held, removes
    /// stale temporaries. When the lock is `taken`, try again later.
    PlayerFile::Lock beginUpdate() const;
    /// The file.
    const PlayerFile& file() const { return file_; }

    /// The file's value as `parse` reads it; none when there is no file or
    /// it is not readable (then set aside or, newer, left alone).
    template <class Value>
    std::optional<Value> read(std::optional<Value> (*parse)(std::string_view, ParseError&)) {
        if (!keeps_) return std::nullopt;
        std::string text;
        const PlayerFile::Reading reading = file_.read(text);
        ParseError error = ParseError::None;
        std::optional<Value> value;
        if (reading == PlayerFile::Reading::Read) value = parse(text, error);
        if (!value) settle(reading, error);
        return value;
    }

    /// Replaces the file with `text`; on failure ends the keeping and says
    /// so. Whether it was written.
    bool write(std::string_view text);

private:
    enum Message : unsigned { SetAside = 1, Stuck = 2, Newer = 4, Unwritable = 8 };

    void settle(PlayerFile::Reading reading, ParseError error);
    void say(Message message, const std::string& line);

    PlayerFile file_;
    Words words_;
    std::FILE* log_;
    bool keeps_;
    unsigned said_ = 0;
};
