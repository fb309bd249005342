#pragma once
// A small writer of one JSON object per line, into a reused buffer.

#include <cstdio>
#include <string>
#include <string_view>

/// Appends JSON values to a line; the caller writes commas, keys and brackets
/// in the order the format wants them.
class JsonLine {
public:
    /// Empties the line, keeping its storage.
    void clear() { text_.clear(); }
    /// Appends `s` as it is (punctuation, or JSON made elsewhere).
    void raw(std::string_view s) { text_ += s; }
    /// `"name":`
    void key(std::string_view name);
    /// A decimal integer.
    void number(long long value);
    /// `true` or `false`.
    void boolean(bool value) { text_ += value ? "true" : "false"; }
    /// A JSON string, escaped; `null` for a null pointer.
    void string(const std::string* value);
    /// A JSON string, escaped.
    void string(std::string_view value);
    /// The line so far.
    const std::string& text() const { return text_; }
    /// Writes the line and a newline to `out`; false on a write error.
    bool writeTo(std::FILE* out);

private:
    std::string text_;
};
