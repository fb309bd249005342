/*
 * Reads a file's first 12 bytes, just enough to reach the end of the tag at offset 8, and compares
 * them with known signatures.
 */
#include "platform/headless/SoundHeader.h"

#include <cstdio>
#include <cstring>

#include "platform/RegularFile.h"

namespace platform::headless {
namespace {

bool startsWith(const unsigned char* bytes, std::size_t size, std::size_t offset, const char* tag) {
    const std::size_t length = std::strlen(tag);
    // The length test comes first, so a short file is never compared past its end.
    return size >= offset + length && std::memcmp(bytes + offset, tag, length) == 0;
}

}  // namespace

bool looksLikeSound(const unsigned char* bytes, std::size_t size) {
    if (startsWith(bytes, size, 0, "RIFF") && startsWith(bytes, size, 8, "WAVE")) return true;
    if (startsWith(bytes, size, 0, "OggS")) return true;
    if (startsWith(bytes, size, 0, "ID3")) return true;
    // The mask keeps the top three bits: FF FB passes, as FB & E0 is E0, but FF D8 fails, as D8 &
    // E0 is C0.
    return size >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

bool fileLooksLikeSound(const std::string& path) {
    // Only a regular file is opened: a named pipe would block the load.
    if (!isRegularFile(path)) return false;
    std::FILE* file = platform::openFile(path, "rb");
    if (file == nullptr) return false;
    unsigned char header[12] = {};
    const std::size_t read = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    return looksLikeSound(header, read);
}

}  // namespace platform::headless
