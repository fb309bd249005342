#pragma once
// Where the game's files are found.

#include <string>

namespace platform {

/// Sets the folder that holds `Data/`. An empty root restores the default:
/// the folder that holds the running executable if it has a `Data/`, else
/// its installation's data folder `../share/tessellux/` if that has one,
/// else the executable's folder.
void setAssetRoot(std::string root);

/// The folder relative asset paths are resolved against, ending in '/'.
const std::string& assetRoot();

/// The file a relative asset path such as "Data/title.png" refers to: the
/// path under `assetRoot()`. Absolute paths are returned unchanged.
std::string resolveAssetPath(const char* path);

}  // namespace platform
