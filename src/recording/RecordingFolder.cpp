/*
 * Builds, recognises and prunes recording files by name alone, without looking at file times. The
 * zero-padded fields give names of equal width for four-digit years, so plain text order is time
 * order, and `pruneRecordings` relies on this when it sorts. It considers only regular files whose
 * names pass `isRecordingName`.
 */
#include "recording/RecordingFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "platform/Files.h"

namespace {

constexpr std::string_view kPrefix = "run-";
constexpr std::string_view kSuffix = ".keys";

// The part between them: 'D' a decimal digit, 'x' a lowercase hex digit.
constexpr std::string_view kPattern = "DDDDDDDD-DDDDDD-xxxxxx";

bool fits(char c, char pattern) {
    const bool digit = c >= '0' && c <= '9';
    switch (pattern) {
    case 'D':
        return digit;
    case 'x':
        return digit || (c >= 'a' && c <= 'f');
    default:
        return c == pattern;
    }
}

}  // namespace

std::string recordingName(std::time_t now, std::uint64_t seed) {
    using namespace std::chrono;
    const sys_seconds time{seconds{now}};
    // Rounds down to midnight, even for times before 1970, so `second` stays within 0 to 86399;
    // 77405, for example, gives 21, 30 and 05 below.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const auto second = (time - day).count();
    char name[64];
    std::snprintf(name, sizeof name, "run-%04d%02u%02u-%02d%02d%02d-%06x.keys", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60),
                  static_cast<unsigned>(seed & 0xFFFFFF));
    return name;
}

bool isRecordingName(std::string_view fileName) {
    // Prefix and suffix cannot overlap in a short name, so the length computed next cannot wrap
    // below zero.
    if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix)) return false;
    const std::string_view middle = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
    // The sizes are compared first because `std::equal` reads as many pattern characters as
    // `middle` has.
    return middle.size() == kPattern.size() && std::equal(middle.begin(), middle.end(), kPattern.begin(), fits);
}

void pruneRecordings(const std::string& folderUtf8, std::size_t keep, std::string_view keepAlso) {
    const std::filesystem::path folder = platform::pathOf(folderUtf8);
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (const std::filesystem::directory_iterator end; !error && entry != end; entry.increment(error)) {
        std::string name = platform::utf8Of(entry->path().filename());
        // A separate code, so that one file whose type cannot be read does not end the listing.
        std::error_code unknown;
        if (isRecordingName(name) && entry->is_regular_file(unknown)) names.push_back(std::move(name));
    }
    // This also keeps the start of the removal loop inside the list.
    if (names.size() <= keep) return;
    std::sort(names.begin(), names.end(), std::greater<>());
    // With `keep` 3 and `keepAlso` the fifth newest, four files stay; if it is among the newest
    // three, only three do.
    for (auto name = names.begin() + static_cast<std::ptrdiff_t>(keep); name != names.end(); ++name) {
        if (*name != keepAlso) std::filesystem::remove(folder / platform::pathOf(*name), error);
    }
}
