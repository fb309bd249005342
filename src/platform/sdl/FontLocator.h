#pragma once
// Finding the game's text font on this machine.

#include <optional>
#include <string>

namespace platform::sdl {

/// A font file and the index of the face inside it (for collections).
struct FontFile {
    /// Path of the font file.
    std::string path;
    /// Index of the face in the file, 0 for a single-face file.
    int index = 0;
};

/// The font for the game's text. Where the system has fontconfig
/// (FontLocatorFontconfig.cpp): IPAPGothic (else IPAGothic) when installed, else any font
/// that covers Japanese, else the default sans font; empty when fontconfig
/// knows no font at all. Elsewhere (FontLocatorCarried.cpp): the font the
/// game carries in Data/; without it, on Windows, a font of Windows' own;
/// empty when there is none.
std::optional<FontFile> findTextFont();

}  // namespace platform::sdl
