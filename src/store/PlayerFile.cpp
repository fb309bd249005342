#include "store/PlayerFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"
#include "store/PlayerText.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif
#endif

namespace {

/// Most files of one name set aside in one second.
constexpr int kMostSetAsideAtOnce = 100;

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(platform::pathOf(path), error).type() !=
           std::filesystem::file_type::not_found;
}

void removeFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(platform::pathOf(path), ignored);
}

// The date and time now, local, as YYYYMMDD-HHMMSS.
std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    return stamp.data();
}

#ifdef _WIN32

/// Tries at a rename that another program holds up, and the pause between them.
constexpr int kRenameAttempts = 10;
constexpr DWORD kRenamePauseMilliseconds = 20;

unsigned long processId() { return GetCurrentProcessId(); }

// Writes `text` into a new file at `path` and flushes it to the disk.
bool writeDurably(const std::string& path, std::string_view text) {
    const HANDLE file = CreateFileW(platform::wideOf(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool good = true;
    while (good && !text.empty()) {
        DWORD written = 0;
        good = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written > 0;
        text.remove_prefix(written);
    }
    good = good && FlushFileBuffers(file);
    return CloseHandle(file) && good;
}

// Renames `from` to `to`, replacing what is there only when `replace`; the
// new name is on the disk when it returns. A virus scanner or the search
// indexer may hold the file open for a moment, which a few tries outlast.
bool renameFile(const std::string& from, const std::string& to, bool replace) {
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(platform::wideOf(from).c_str(), platform::wideOf(to).c_str(), flags)) return true;
        const DWORD error = GetLastError();
        if (attempt == kRenameAttempts || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) {
            return false;
        }
        Sleep(kRenamePauseMilliseconds);
    }
}

// The new names in `folder` are on the disk once MoveFileExW returns.
void syncFolder(const std::string&) {}

#else

unsigned long processId() { return static_cast<unsigned long>(getpid()); }

// Writes `text` into a new file at `path` and flushes it to the disk.
bool writeDurably(const std::string& path, std::string_view text) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    bool good = true;
    while (good && !text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        good = written > 0;
        if (good) text.remove_prefix(static_cast<std::size_t>(written));
    }
    good = good && ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && good;
}

// Renames `from` to `to`, replacing what is there only when `replace`
// (callers hold the lock, so nothing comes between the look and the move).
bool renameFile(const std::string& from, const std::string& to, bool replace) {
    if (!replace && exists(to)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Flushes `folder`'s list of names to the disk, so that a rename survives a
// power cut. Some file systems cannot; the rename stands all the same.
void syncFolder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    [[maybe_unused]] const int synced = ::fsync(descriptor);
    ::close(descriptor);
}

#endif

}  // namespace

PlayerFile::PlayerFile(std::string folder, std::string name) : folder_(std::move(folder)), name_(std::move(name)) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

PlayerFile::Reading PlayerFile::read(std::string& text) const {
    text.clear();
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(platform::pathOf(path()), error).type();
    if (type == std::filesystem::file_type::not_found) return Reading::Missing;
    // A folder or a named pipe in the file's place is no file: reading a
    // pipe would wait for a writer.
    if (type != std::filesystem::file_type::regular) return Reading::Unreadable;
    std::FILE* file = platform::openFile(path(), "rb");
    if (file == nullptr) return errno == ENOENT ? Reading::Missing : Reading::Unreadable;
    text.resize(store::kLargestPlayerText + 1);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) text.clear();
    return failed ? Reading::Unreadable : Reading::Read;
}

bool PlayerFile::replace(std::string_view text) const {
    static std::atomic<unsigned> replacements{0};
    const std::string temporary =
        path() + ".tmp-" + std::to_string(processId()) + '-' + std::to_string(++replacements);
    if (!writeDurably(temporary, text)) {
        removeFile(temporary);
        return false;
    }
    if (faultBeforeRename != nullptr && faultBeforeRename(temporary)) return false;
    if (!renameFile(temporary, path(), true)) {
        removeFile(temporary);
        return false;
    }
    syncFolder(folder_);
    return true;
}

std::string PlayerFile::setAside() const {
    const std::string first = name_ + ".damaged-" + timeStamp();
    for (int number = 1; number <= kMostSetAsideAtOnce; ++number) {
        const std::string aside = number == 1 ? first : first + '-' + std::to_string(number);
        if (exists(folder_ + aside)) continue;
        if (!renameFile(path(), folder_ + aside, false)) return {};
        syncFolder(folder_);
        return aside;
    }
    return {};
}

bool PlayerFile::makeFolder() const {
    std::error_code error;
    std::filesystem::create_directories(platform::pathOf(folder_), error);
    return std::filesystem::is_directory(platform::pathOf(folder_), error);
}

void PlayerFile::removeTemporaries() const {
    const std::string prefix = name_ + ".tmp-";
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(platform::pathOf(folder_), error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (platform::utf8Of(entry->path().filename()).starts_with(prefix)) removeFile(platform::utf8Of(entry->path()));
    }
}

PlayerFile::Lock::Lock(Lock&& other) noexcept { *this = std::move(other); }

PlayerFile::Lock& PlayerFile::Lock::operator=(Lock&& other) noexcept {
    if (this != &other) {
        release();
        held_ = other.held_;
        taken_ = other.taken_;
        other.held_ = false;
        other.taken_ = false;
#ifdef _WIN32
        handle_ = other.handle_;
        other.handle_ = nullptr;
#else
        descriptor_ = other.descriptor_;
        other.descriptor_ = -1;
#endif
    }
    return *this;
}

PlayerFile::Lock::~Lock() { release(); }

void PlayerFile::Lock::release() {
#ifdef _WIN32
    if (handle_ != nullptr) {
        OVERLAPPED whole{};
        UnlockFileEx(handle_, 0, 1, 0, &whole);
        CloseHandle(handle_);
        handle_ = nullptr;
    }
#else
    if (descriptor_ >= 0) ::close(descriptor_);  // which lets the lock go
    descriptor_ = -1;
#endif
    held_ = false;
    taken_ = false;
}

PlayerFile::Lock PlayerFile::tryLock() const {
    Lock lock;
    [[maybe_unused]] const std::string lockPath = path() + ".lock";
#if defined(__EMSCRIPTEN__)
    lock.held_ = true;  // the browser runs one game alone
#elif defined(_WIN32)
    const HANDLE handle = CreateFileW(platform::wideOf(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lock;
    OVERLAPPED whole{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole)) {
        lock.taken_ = GetLastError() == ERROR_LOCK_VIOLATION;
        CloseHandle(handle);
        return lock;
    }
    lock.handle_ = handle;
    lock.held_ = true;
#else
    const int descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) return lock;
    int locked = 0;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        lock.taken_ = errno == EWOULDBLOCK;
        ::close(descriptor);
        return lock;
    }
    lock.descriptor_ = descriptor;
    lock.held_ = true;
#endif
    return lock;
}
