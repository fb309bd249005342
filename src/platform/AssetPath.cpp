#include "platform/AssetPath.h"

#include <filesystem>
#include <system_error>

#include "platform/Files.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace platform {
namespace {

// The running executable's own file, whatever the working directory;
// empty when the system does not say.
std::filesystem::path executableFile() {
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        if (length < name.size()) return std::filesystem::path(name.substr(0, length));
        name.resize(name.size() * 2);
    }
#else
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe;
#endif
}

std::string executableFolder() {
    const std::filesystem::path exe = executableFile();
    // Without it, the working directory.
    if (exe.empty()) return "./";
    std::string folder = utf8Of(exe.parent_path());
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool holdsData(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_directory(pathOf(folder + "Data"), error);
}

// Beside the executable first (the build folder, an unpacked copy), then the
// data folder of the installation it belongs to (<prefix>/bin/tessellux with
// <prefix>/share/tessellux/Data).
std::string defaultRoot() {
    const std::string beside = executableFolder();
    if (holdsData(beside)) return beside;
    const std::string installed = beside + "../share/tessellux/";
    if (holdsData(installed)) return installed;
    return beside;
}

std::string& rootStorage() {
    static std::string root = defaultRoot();
    return root;
}

}  // namespace

void setAssetRoot(std::string root) {
    if (root.empty()) {
        rootStorage() = defaultRoot();
        return;
    }
    if (root.back() != '/') root += '/';
    rootStorage() = std::move(root);
}

const std::string& assetRoot() { return rootStorage(); }

std::string resolveAssetPath(const char* path) {
    if (path == nullptr) return {};
    if (path[0] == '/' || pathOf(path).is_absolute()) return path;
    return assetRoot() + path;
}

}  // namespace platform
