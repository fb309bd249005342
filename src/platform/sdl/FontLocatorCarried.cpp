// The game's own font file, for systems without fontconfig (Windows, the
// browser): Data/TextFont.otf, cut down by tools/font/subset.py to the
// characters the game can draw.

#include "platform/AssetPath.h"
#include "platform/RegularFile.h"
#include "platform/sdl/FontLocator.h"

namespace platform::sdl {

std::optional<FontFile> findTextFont() {
    std::string path = resolveAssetPath("Data/TextFont.otf");
    if (!isRegularFile(path)) return std::nullopt;
    return FontFile{std::move(path), 0};
}

}  // namespace platform::sdl
