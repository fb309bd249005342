#pragma once
// How wide a line of the game's text is, known without a font: from the
// metrics of the game's face, read at build time (tools/font/metrics.py).

#include <string_view>

namespace platform {

/// Size of the game's text in pixels (`drawText`): in IPA P Gothic a
/// lower-case x 8 pixels high, and "400" 30 pixels wide, which the status
/// panel's last column leaves room for.
inline constexpr int kTextSize = 16;

/// Width in pixels of the line `text` (UTF-8) as `drawText` draws it in the
/// game's face at `kTextSize`: the width of the box SDL_ttf renders it into,
/// from the left edge of its leftmost ink or its start, whichever is further
/// left, to the right edge of its rightmost ink or its last advance,
/// whichever is further right. The same in every build, the headless one
/// included. Printable ASCII is measured exactly; any other character
/// counts as one em (`kTextSize` pixels), the width of the face's kanji and
/// full-width forms. 0 for an empty line.
int textWidth(std::string_view text);

}  // namespace platform
