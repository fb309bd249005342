#include "store/SettingsStore.h"

namespace {

constexpr KeptFile::Words kWords = {"settings.txt", "went back to the default settings",
                                    "this run's settings are not saved"};

}  // namespace

SettingsStore::SettingsStore(std::string folder, std::FILE* log) : file_(std::move(folder), kWords, log) {}

Settings SettingsStore::load() {
    const PlayerFile::Lock lock = file_.lock();
    return file_.read(parseSettings).value_or(Settings{});
}

bool SettingsStore::save(const Settings& settings) {
    const std::string text = formatSettings(settings);
    ParseError error = ParseError::None;
    if (!file_.keeps() || !parseSettings(text, error)) return false;
    const PlayerFile::Lock lock = file_.beginUpdate();
    // A look first: a newer version's file written since is left alone, and
    // a damaged one is kept aside rather than lost.
    file_.read(parseSettings);
    return file_.write(text);
}
