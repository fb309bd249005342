#include "store/RecordsStore.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/Files.h"
#include "store/KeptFile.h"
#include "store/PendingGames.h"

namespace {

constexpr KeptFile::Words kWords = {"records.txt", "started new records", "this run's records are not saved"};

// The names of the pending files in `folder`, but `own`'s, in order.
std::vector<std::string> pendingFilesIn(const std::string& folder, const std::string& own) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(platform::pathOf(folder), error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::string name = platform::utf8Of(entry->path().filename());
        const std::string_view session = pendingSessionOf(name);
        if (!session.empty() && session != own) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The games of the pending file `name` in `folder`; none, with the reason
// in `reading` and `error`, when it cannot be read.
std::optional<std::vector<PendingGame>> readPending(const std::string& folder, const std::string& name,
                                                    PlayerFile::Reading& reading, ParseError& error) {
    std::string text;
    reading = PlayerFile(folder, name).read(text);
    error = ParseError::None;
    if (reading != PlayerFile::Reading::Read) return std::nullopt;
    return parsePending(text, error);
}

Records withGames(Records records, const std::vector<PendingGame>& games) {
    for (const PendingGame& game : games) records = withGame(std::move(records), game.result);
    return records;
}

void say(std::FILE* log, const std::string& line) {
    if (log == nullptr) return;
    std::fprintf(log, "tessellux: %s\n", line.c_str());
    std::fflush(log);
}

}  // namespace

/// What the frames' side and the writer share. The mutex is held for a few
/// instructions at a time, never while a file is read or written.
struct RecordsStore::Shared {
    Shared(const std::string& folder, std::FILE* log)
        : file(folder, kWords, log), folder(folder), log(log), session(newSessionName()), keeps(!folder.empty()) {}

    bool update();
    Records onDisk() const;

    KeptFile file;  // the writer's alone
    const std::string folder;
    std::FILE* const log;
    const std::string session;
    std::atomic<bool> keeps;

    std::mutex mutex;
    std::condition_variable keptAside;
    // The records as the writer last read or wrote the file (with the
    // pending files' games), or as kept in memory.
    Records known;
    // Games ended and not yet written, in order.
    std::vector<PendingGame> unsaved;
    bool closed = false;     // the program closes: no update starts any more
    bool setAside = false;   // ... and the games not written are kept aside
};

// The records as the files stand, read without the lock: each is replaced
// whole, so each reads as it was before or after an update.
Records RecordsStore::Shared::onDisk() const {
    std::string text;
    ParseError error = ParseError::None;
    std::optional<RecordsFile> read;
    if (PlayerFile(folder, kWords.name).read(text) == PlayerFile::Reading::Read) read = parseRecordsFile(text, error);
    if (error == ParseError::Newer) return Records{};
    RecordsFile records = read.value_or(RecordsFile{});
    for (const std::string& name : pendingFilesIn(folder, session)) {
        PlayerFile::Reading reading = PlayerFile::Reading::Missing;
        if (const auto games = readPending(folder, name, reading, error)) {
            countGames(records, std::string(pendingSessionOf(name)), *games);
        }
    }
    return records.records;
}

// The writer's job: under the lock, the file as it stands, the pending
// files' games it does not count yet and the games ended since, written
// back; then the pending files added go. False while another game holds
// the lock.
bool RecordsStore::Shared::update() {
    std::vector<PendingGame> games;
    if (!file.keeps()) {
        const std::lock_guard guard(mutex);
        known = withGames(std::move(known), unsaved);
        unsaved.clear();
        return true;
    }
    const PlayerFile::Lock lock = file.beginUpdate();
    if (lock.taken()) return false;
    {
        const std::lock_guard guard(mutex);
        if (closed) return true;
        games = unsaved;
    }
    RecordsFile records = file.read(parseRecordsFile).value_or(RecordsFile{});
    // Reading may have found a newer version's file, or a damaged one that
    // could not be moved aside: then the records go on in memory.
    const bool readable = file.keeps();
    std::vector<std::string> added;
    if (readable) {
        const std::vector<std::string> pending = pendingFilesIn(folder, session);
        for (const std::string& name : pending) {
            PlayerFile::Reading reading = PlayerFile::Reading::Missing;
            ParseError error = ParseError::None;
            if (const auto read = readPending(folder, name, reading, error)) {
                countGames(records, std::string(pendingSessionOf(name)), *read);
                added.push_back(name);
            } else if (reading != PlayerFile::Reading::Missing && error != ParseError::Newer && lock.held()) {
                const std::string aside = PlayerFile(folder, name).setAside();
                say(log, name + " was damaged; " + (aside.empty() ? "left it as it is" : "kept it as " + aside));
            }
        }
        countGames(records, session, games);
        // A session's note is needed while its pending file may be read again.
        std::erase_if(records.counted, [&](const auto& note) {
            return note.first != session && std::find_if(pending.begin(), pending.end(), [&](const std::string& name) {
                                                return pendingSessionOf(name) == note.first;
                                            }) == pending.end();
        });
        if ((!games.empty() || !added.empty()) && file.write(formatRecordsFile(records))) {
            for (const std::string& name : added) {
                std::error_code ignored;
                std::filesystem::remove(platform::pathOf(folder + name), ignored);
            }
        }
    }
    std::unique_lock guard(mutex);
    unsaved.erase(unsaved.begin(), unsaved.begin() + static_cast<std::ptrdiff_t>(games.size()));
    known = readable ? records.records : withGames(std::move(known), games);
    keeps = file.keeps();
    // The program closed meanwhile and keeps these games aside too: the
    // lock stays held until they are, so that no other game drops this
    // session's note before its pending file is there.
    keptAside.wait(guard, [this] { return !closed || setAside; });
    return true;
}

RecordsStore::RecordsStore(std::string folder, std::FILE* log, platform::JobThread* jobs)
    : shared_(std::make_shared<Shared>(folder, log)), jobs_(jobs) {
    if (jobs_ != nullptr) jobs_->keep(shared_);
}

RecordsStore::~RecordsStore() { close(); }

bool RecordsStore::keepsFile() const { return shared_->keeps; }

const Records& RecordsStore::load() {
    const Records onDisk = shared_->keeps ? shared_->onDisk() : Records{};
    {
        const std::lock_guard guard(shared_->mutex);
        shared_->known = onDisk;
    }
    return update();
}

const Records& RecordsStore::add(const GameResult& game) {
    {
        const std::lock_guard guard(shared_->mutex);
        shared_->unsaved.push_back({++gamesEnded_, game});
    }
    return update();
}

const Records& RecordsStore::update() {
    Shared& shared = *shared_;
    platform::JobThread::postTo(jobs_, [&shared] { return shared.update(); }, &shared);
    const std::lock_guard guard(shared.mutex);
    records_ = withGames(shared.known, shared.unsaved);
    return records_;
}

std::size_t RecordsStore::close() {
    Shared& shared = *shared_;
    std::vector<PendingGame> games;
    {
        const std::lock_guard guard(shared.mutex);
        if (shared.closed) return 0;
        shared.closed = true;
        if (shared.keeps) games = shared.unsaved;
    }
    std::size_t kept = 0;
    if (!games.empty()) {
        const std::string name = pendingFileName(shared.session);
        const std::string count = std::to_string(games.size()) + (games.size() == 1 ? " game" : " games");
        if (PlayerFile(shared.folder, name).replace(formatPending(games))) {
            kept = games.size();
            say(shared.log, "records.txt is in use by another game; kept " + count + " in " + name +
                                ", which the next start adds to the records");
        } else {
            say(shared.log, "cannot write " + name + " in " + shared.folder + "; " + count + " of this run " +
                                (games.size() == 1 ? "is" : "are") + " not saved");
        }
    }
    const std::lock_guard guard(shared.mutex);
    shared.setAside = true;
    shared.keptAside.notify_all();
    return kept;
}
