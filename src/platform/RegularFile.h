#pragma once
// The first test every picture and sound loader makes of a file.

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Files.h"

namespace platform {

/// True when `path` names a regular file, symbolic links followed. Loaders
/// open nothing else: a named pipe would block them until something writes
/// to it, and a folder, socket or device is no picture or sound. False also
/// when the path is missing or cannot be examined.
inline bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(pathOf(path), error);
}

}  // namespace platform
