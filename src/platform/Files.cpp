/*
 * Keeps file names in UTF-8 for the callers and converts them to UTF-16 just before a Windows
 * call; elsewhere the bytes go to the system unchanged. Files are opened as C streams, and
 * syncFile takes such a stream to push its data through to the disk.
 */
#include "platform/Files.h"

#include <cerrno>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace platform {

#ifdef _WIN32
std::wstring wideOf(const std::string& utf8) {
    // The first call only measures. Length -1 includes the terminating zero, so 1 means an empty
    // text and 0 a failure; both give an empty string.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    if (size <= 1) return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
    wide.pop_back();  // the terminating zero
    return wide;
}

std::string utf8OfWide(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating zero
    return utf8;
}
#endif

std::filesystem::path pathOf(const std::string& utf8) {
    // The char8_t string tells the path that its bytes are UTF-8; a plain narrow string would be
    // read in the code page on Windows.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string name = path.generic_u8string();
    return std::string(name.begin(), name.end());
}

std::FILE* openFile(const std::string& utf8, const char* mode) {
#ifdef _WIN32
    return _wfopen(wideOf(utf8).c_str(), wideOf(mode).c_str());
#else
    return std::fopen(utf8.c_str(), mode);
#endif
}

std::FILE* createNewFile(const std::string& utf8) {
#ifdef _WIN32
    const int descriptor =
        _wopen(wideOf(utf8).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    // O_EXCL makes the check and the creation one step, so two programs cannot both create the
    // file.
    const int descriptor = open(utf8.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
#endif
    if (descriptor < 0) return nullptr;
#ifdef _WIN32
    std::FILE* file = _fdopen(descriptor, "wb");
    if (file == nullptr) _close(descriptor);
#else
    std::FILE* file = fdopen(descriptor, "wb");
    // The stream owns the descriptor only once fdopen succeeds; until then it must be closed here.
    if (file == nullptr) close(descriptor);
#endif
    return file;
}

bool syncFile(std::FILE* file) {
    // The flush comes first, since the system can sync only what has left the stream's own buffer.
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0 || errno == EINVAL;
#endif
}

ProgramArguments::ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count); wide != nullptr) {
        for (int i = 0; i < count; ++i) strings_.push_back(utf8OfWide(wide[i]));
        LocalFree(wide);
    } else {
        strings_.assign(argv, argv + argc);
    }
#else
    strings_.assign(argv, argv + argc);
#endif
    // Pointers are taken once all strings are in place: a growing vector moves its strings, and
    // pointers taken earlier could dangle.
    for (const std::string& argument : strings_) pointers_.push_back(argument.c_str());
}

void useBinaryMode([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

}  // namespace platform
