#pragma once
// Files and command lines with UTF-8 names, on every system. Windows keeps
// its names in UTF-16 and reads narrow names in the user's code page, so a
// folder named in Japanese or with accents would be lost on the way through
// the C library; everything here takes and gives UTF-8.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

/// The path named by the UTF-8 string `utf8`.
std::filesystem::path pathOf(const std::string& utf8);

/// The UTF-8 name of `path`, with '/' between its parts on every system.
std::string utf8Of(const std::filesystem::path& path);

/// `std::fopen` for a UTF-8 file name; nullptr when the file cannot be
/// opened with `mode` ("rb", "wb", ...).
std::FILE* openFile(const std::string& utf8, const char* mode);

/// Creates the file `utf8` and opens it for writing bytes as they are
/// (binary); nullptr, with `errno` set, when it exists already or cannot be
/// made. An existing file is never opened, so nothing is overwritten.
std::FILE* createNewFile(const std::string& utf8);

/// Hands what `file` holds buffered to the system and waits until the
/// system has it on the disk, so that a crash or a power cut later loses
/// none of it. False, with `errno` set, when either step fails; a file
/// the system cannot put on a disk that way counts as saved.
bool syncFile(std::FILE* file);

/// The program's arguments in UTF-8, the program's name first, in the
/// shape of `main`'s: `argv` as it is, except on Windows, where they are
/// read again from the wide command line (argv there holds the code page's
/// approximation of each name).
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);

    /// How many arguments there are, the program's name included.
    int count() const { return static_cast<int>(pointers_.size()); }
    /// The arguments, valid while this object lives.
    const char* const* values() const { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<const char*> pointers_;
};

/// Makes `stream` (standard input or output, say) pass bytes as they are:
/// on Windows it would otherwise turn every "\n" into "\r\n" and back.
void useBinaryMode(std::FILE* stream);

#ifdef _WIN32
/// The UTF-16 form Windows takes of a UTF-8 text.
std::wstring wideOf(const std::string& utf8);
/// The UTF-8 form of a UTF-16 text of Windows.
std::string utf8OfWide(const wchar_t* wide);
#endif

}  // namespace platform
