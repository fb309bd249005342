#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace platform::sdl {
namespace {

std::optional<FontFile> fileOf(const FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    return FontFile{reinterpret_cast<const char*>(file), index};
}

// The first installed font that has every property of `query` (a
// fontconfig name such as "IPAGothic:style=Regular"); no substitutes.
std::optional<FontFile> firstListed(const char* query) {
    std::optional<FontFile> result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
    if (pattern == nullptr) return result;
    FcObjectSet* properties = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, properties);
    if (fonts != nullptr) {
        for (int i = 0; i < fonts->nfont && !result; ++i) result = fileOf(fonts->fonts[i]);
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return result;
}

// The font fontconfig would substitute for `query`.
std::optional<FontFile> bestMatch(const char* query) {
    std::optional<FontFile> result;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query));
    if (pattern == nullptr) return result;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult matchResult = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &matchResult);
    if (font != nullptr) {
        result = fileOf(font);
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return result;
}

// The font of the first of these installed.
std::optional<FontFile> lookUpInstalled() {
    // IPA P Gothic, the proportional face the pictures' words are set in;
    // its fixed-width sister where only that one is installed.
    if (auto font = firstListed("IPAPGothic:style=Regular")) return font;
    if (auto font = firstListed("IPAGothic:style=Regular")) return font;
    // Language weighs more than a generic family in fontconfig's matching, so
    // this is a Japanese sans font when one is installed, else a plain sans.
    return bestMatch("sans-serif:lang=ja");
}

}  // namespace

std::optional<FontFile> findTextFont() {
    if (FcInit() == FcFalse) return std::nullopt;
    std::optional<FontFile> font = lookUpInstalled();
    // Nothing else in the game asks fontconfig: what it loaded goes.
    FcFini();
    return font;
}

}  // namespace platform::sdl
