#include "platform/AssetPath.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string executableFolder() {
    std::error_code error;
    // Linux names the running executable here; elsewhere fall back to the
    // working directory.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || exe.empty()) return "./";
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool holdsData(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder + "Data", error);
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
    if (path[0] == '/') return path;
    return assetRoot() + path;
}

}  // namespace platform
