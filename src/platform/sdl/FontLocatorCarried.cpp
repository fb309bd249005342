// The game's own font file, for systems without fontconfig (Windows, the
// browser): Data/TextFont.otf, cut down by tools/font/subset.py to the
// characters the game can draw. On Windows, when it is missing (a damaged
// or partial copy of Data/), a font of Windows' own takes its place,
// Japanese ones first, so that the game still has words on its screens.

#include <array>

#include "platform/AssetPath.h"
#include "platform/RegularFile.h"
#include "platform/sdl/FontLocator.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/Files.h"
#endif

namespace platform::sdl {
namespace {

#ifdef _WIN32
std::optional<FontFile> windowsFont() {
    std::array<wchar_t, MAX_PATH> folder{};
    const UINT length = GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size()) return std::nullopt;
    const std::string fonts = utf8OfWide(folder.data()) + "\\Fonts\\";
    for (const char* name : {"YuGothR.ttc", "meiryo.ttc", "msgothic.ttc", "segoeui.ttf", "arial.ttf"}) {
        if (isRegularFile(fonts + name)) return FontFile{fonts + name, 0};
    }
    return std::nullopt;
}
#else
std::optional<FontFile> windowsFont() { return std::nullopt; }
#endif

}  // namespace

std::optional<FontFile> findTextFont() {
    std::string path = resolveAssetPath("Data/TextFont.otf");
    if (isRegularFile(path)) return FontFile{std::move(path), 0};
    return windowsFont();
}

}  // namespace platform::sdl
