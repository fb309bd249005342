#pragma once
// The folder of recordings: one file per run, named after the time it
// started, the oldest removed when there are too many.
//
//   run-20240517-213005-3fa9c1.keys
//
// The date and time are UTC, so names sort in the order the runs started
// whatever the clock's time zone; the last part is the low 24 bits of the
// run's seed in hex, which tells apart two runs started in one second.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

/// Name of the recording of a run started at `now` with `seed` (no folder).
std::string recordingName(std::time_t now, std::uint64_t seed);

/// Whether `fileName` (no folder) has the form `recordingName` gives:
/// "run-YYYYMMDD-HHMMSS-xxxxxx.keys", digits and lowercase hex only.
bool isRecordingName(std::string_view fileName);

/// Removes the recordings (files with a recording name) of the folder
/// `folderUtf8` beyond the newest `keep`, by name, except the one named
/// `keepAlso` (the best game's). Nothing else in the folder is touched; a
/// file that cannot be removed, or a folder that cannot be read, is left as
/// it is.
void pruneRecordings(const std::string& folderUtf8, std::size_t keep, std::string_view keepAlso);
