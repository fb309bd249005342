#pragma once
// Recognises sound files by their first bytes.

#include <cstddef>
#include <string>

namespace platform::headless {

/// Whether `bytes` (the first `size` bytes of a file) start like a WAV
/// ("RIFF" then "WAVE" at offset 8), Ogg ("OggS") or MP3 file (an "ID3" tag,
/// or an MPEG frame sync: eleven set bits).
bool looksLikeSound(const unsigned char* bytes, std::size_t size);

/// Whether the file at `path` is a regular file (a named pipe is not even
/// opened) and its header passes `looksLikeSound`.
bool fileLooksLikeSound(const std::string& path);

}  // namespace platform::headless
