#pragma once
// Where the additions draw over the pictures of Data/, as the asset
// generator that drew them wrote it down beside them (Data/layout.txt).

#include <optional>
#include <string>
#include <string_view>

/// Places in the generator's pictures, in pixels. The game-over prompt is
/// counted from the picture's edges, since the picture is centred wherever
/// the window is; the cleared picture and the title fill the window from
/// its top-left corner.
struct ScreenLayout {
    /// The strip of gameover.png that holds its "Z" prompt: inset this far
    /// from the picture's left and right edges, its top and its bottom this
    /// far above the picture's bottom edge.
    int gameOverPromptInset = 0;
    int gameOverPromptTop = 0;
    int gameOverPromptBottom = 0;
    /// The "Z: back to the title" pill of clear.jpg.
    int clearedPromptX1 = 0;
    int clearedPromptY1 = 0;
    int clearedPromptX2 = 0;
    int clearedPromptY2 = 0;
    /// Where the figures' plate begins on clear.jpg, below its pill.
    int clearedFiguresTop = 0;
    /// The band of title.png's pile that the Timeline's beam crosses.
    int titleBeamTop = 0;
    int titleBeamBottom = 0;

    bool operator==(const ScreenLayout&) const = default;
};

/// The file the generator writes.
inline constexpr const char* kScreenLayoutFile = "Data/layout.txt";

/// Reads a layout from `text`: one `name = number` a line, blank lines and
/// lines starting with `#` ignored, names it does not know skipped (a newer
/// generator may write more). Every name of ScreenLayout must come exactly
/// once, with a whole number from 0 to 9999. Otherwise nothing, and `error`
/// says what is wrong and on which line.
std::optional<ScreenLayout> parseScreenLayout(std::string_view text, std::string& error);

/// Reads the layout file `path` (an asset path such as kScreenLayoutFile).
/// Nothing, with `error` set, when it is missing, unreadable, larger than a
/// layout ever is, or damaged.
std::optional<ScreenLayout> loadScreenLayout(const char* path, std::string& error);
