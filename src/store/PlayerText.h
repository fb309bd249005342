#pragma once
// The text form of the player's files (records.txt, settings.txt): a first
// line "tessellux KIND VERSION", then one "name value" line each. Every line
// ends in "\n" (a "\r\n" is read as one too), so a file cut short in its last
// line shows as damaged. Names are lowercase letters, digits and '-'; values
// hold no control characters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/Records.h"

namespace store {

/// Largest player file the game reads: a bigger one is not the game's.
inline constexpr std::size_t kLargestPlayerText = 64 * 1024;

/// Reads a player file's text line by line.
class PlayerTextReader {
public:
    /// Reads `text` as a file of `kind` ("records", "settings") in `version`,
    /// or in an older one from `oldest` on, which the caller reads the same
    /// way. A first line of a higher version makes the text Newer; a text
    /// larger than kLargestPlayerText, without that first line or of a
    /// version below `oldest`, Damaged.
    PlayerTextReader(std::string_view text, std::string_view kind, int version, int oldest);
    /// Reads `text` in `version` alone.
    PlayerTextReader(std::string_view text, std::string_view kind, int version)
        : PlayerTextReader(text, kind, version, version) {}

    /// The next line's name and value; false at the end of the text or at a
    /// line not of the form "name value" (then `error()` is Damaged).
    bool next(std::string_view& name, std::string_view& value);
    /// Marks the text Damaged, for a value its reader cannot take.
    void fail() { error_ = ParseError::Damaged; }
    /// Notes that the line named `names[index]` was read; one named twice
    /// makes the text Damaged. `index` is below 32.
    void noteNamed(int index);
    /// None while all read so far is good.
    ParseError error() const { return error_; }

private:
    std::string_view rest_;
    std::uint32_t named_ = 0;
    ParseError error_ = ParseError::None;
};

/// Index of `name` in `names`, or -1 when it is not there.
template <std::size_t Count>
int indexOf(const std::string_view (&names)[Count], std::string_view name) {
    for (std::size_t index = 0; index < Count; ++index) {
        if (names[index] == name) return static_cast<int>(index);
    }
    return -1;
}

/// The whole number written in `digits` (decimal digits only), when it is
/// at most `largest`.
bool readNumber(std::string_view digits, std::uint64_t largest, std::uint64_t& number);

/// The first line of a file of `kind` in `version`, with its line end.
std::string firstLine(std::string_view kind, int version);
/// Adds the line "name value" to `text`.
void addLine(std::string& text, std::string_view name, std::string_view value);

}  // namespace store
