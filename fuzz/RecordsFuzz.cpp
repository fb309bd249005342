// Fuzzes the reader of records.txt (store/Records.h).

#include "PlayerTextCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkReadsBack<Records>(data, size, parseRecords, formatRecords);
    return 0;
}
