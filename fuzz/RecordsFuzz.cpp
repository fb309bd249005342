// Fuzzes the readers of records.txt (store/Records.h), with the notes of
// the games it counts, and of the pending games' files (store/PendingGames.h).

#include "PlayerTextCheck.h"
#include "store/PendingGames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkReadsBack<Records>(data, size, parseRecords, formatRecords);
    fuzz::checkReadsBack<RecordsFile>(data, size, parseRecordsFile, formatRecordsFile);
    fuzz::checkReadsBack<std::vector<PendingGame>>(data, size, parsePending, formatPending);
    return 0;
}
