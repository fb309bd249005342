#pragma once
// How GoogleTest shows the player's records and settings in a failure.

#include <ostream>

#include "store/Records.h"
#include "store/Settings.h"

inline void PrintTo(const Records& records, std::ostream* out) {
    *out << formatRecords(records);
}

inline void PrintTo(const Settings& settings, std::ostream* out) {
    *out << formatSettings(settings);
}
