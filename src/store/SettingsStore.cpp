#include "store/SettingsStore.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>

#include "store/KeptFile.h"

namespace {

constexpr KeptFile::Words kWords = {"settings.txt", "went back to the default settings",
                                    "this run's settings are not saved"};

}  // namespace

/// What the settings screen's side and the writer share. The mutex is never
/// held while a file is read or written.
struct SettingsStore::Shared {
    Shared(const std::string& folder, std::FILE* log) : file(folder, kWords, log), log(log), keeps(!folder.empty()) {}

    bool update();

    KeptFile file;  // the writer's alone
    std::FILE* const log;
    std::atomic<bool> keeps;
    std::mutex mutex;
    std::optional<std::string> unsaved;  // the text to write next
    bool saved = false;                  // whether the last text given was written
};

// The writer's job: under the lock, a look at the file (a newer version's
// file written since is left alone, and a damaged one is kept aside rather
// than lost), then the latest settings written. False while another game
// holds the lock.
bool SettingsStore::Shared::update() {
    const PlayerFile::Lock lock = file.beginUpdate();
    if (lock.taken()) return false;
    std::optional<std::string> text;
    {
        const std::lock_guard guard(mutex);
        text = unsaved;
    }
    file.read(parseSettings);
    const bool written = text && file.write(*text);
    const std::lock_guard guard(mutex);
    if (unsaved == text) unsaved.reset();
    saved = written;
    keeps = file.keeps();
    return true;
}

SettingsStore::SettingsStore(std::string folder, std::FILE* log, platform::JobThread* jobs)
    : shared_(std::make_shared<Shared>(folder, log)), jobs_(jobs) {
    if (jobs_ != nullptr) jobs_->keep(shared_);
}

bool SettingsStore::keepsFile() const { return shared_->keeps; }

void SettingsStore::close() {
    const std::lock_guard guard(shared_->mutex);
    if (!shared_->unsaved || shared_->log == nullptr) return;
    shared_->unsaved.reset();
    std::fprintf(shared_->log, "tessellux: settings.txt is in use by another game; the last settings are not saved\n");
    std::fflush(shared_->log);
}

Settings SettingsStore::load() {
    if (!shared_->keeps) return Settings{};
    // Each replacement is whole: the file reads as it was before or after one.
    std::string text;
    std::optional<Settings> settings;
    ParseError error = ParseError::None;
    KeysFallback fallback;
    if (shared_->file.file().read(text) == PlayerFile::Reading::Read) settings = parseSettings(text, error, fallback);
    const std::string fellBack = describeFallback(fallback);
    if (!fellBack.empty() && shared_->log != nullptr) {
        std::fprintf(shared_->log, "tessellux: %s\n", fellBack.c_str());
        std::fflush(shared_->log);
    }
    update();
    return settings.value_or(Settings{});
}

bool SettingsStore::save(const Settings& settings) {
    std::string text = formatSettings(settings);
    ParseError error = ParseError::None;
    if (!shared_->keeps || parseSettings(text, error) != settings) return false;
    {
        const std::lock_guard guard(shared_->mutex);
        shared_->unsaved = std::move(text);
    }
    update();
    if (jobs_ != nullptr && !jobs_->atOnce()) return true;
    const std::lock_guard guard(shared_->mutex);
    return shared_->saved;
}

void SettingsStore::update() {
    Shared* shared = shared_.get();
    platform::JobThread::postTo(jobs_, [shared] { return shared->update(); }, shared);
}
