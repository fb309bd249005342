#include "store/RecordsStore.h"

namespace {

constexpr KeptFile::Words kWords = {"records.txt", "started new records", "this run's records are not saved"};

}  // namespace

RecordsStore::RecordsStore(std::string folder, std::FILE* log) : file_(std::move(folder), kWords, log) {}

const Records& RecordsStore::load() {
    const PlayerFile::Lock lock = file_.lock();
    if (file_.keeps()) records_ = file_.read(parseRecords).value_or(Records{});
    return records_;
}

const Records& RecordsStore::add(const GameResult& game) {
    if (file_.keeps()) {
        const PlayerFile::Lock lock = file_.beginUpdate();
        const std::optional<Records> onFile = file_.read(parseRecords);
        // Reading may have found a newer version's file, or a damaged one that
        // could not be moved aside: then the records stay in memory.
        if (file_.keeps()) {
            records_ = withGame(onFile.value_or(Records{}), game);
            file_.write(formatRecords(records_));
            return records_;
        }
    }
    records_ = withGame(records_, game);
    return records_;
}
