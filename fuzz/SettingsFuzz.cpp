// Fuzzes the reader of settings.txt (store/Settings.h).

#include "PlayerTextCheck.h"
#include "store/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkReadsBack<Settings>(data, size, parseSettings, formatSettings);
    return 0;
}
