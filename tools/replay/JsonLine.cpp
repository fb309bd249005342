/*
 * Builds JSON text by appending to one string; nothing checks that the calls form valid JSON.
 */
#include "JsonLine.h"

#include <charconv>

// The name is not escaped, so it must hold no quote, backslash or control character.
void JsonLine::key(std::string_view name) {
    text_ += '"';
    text_ += name;
    text_ += "\":";
}

void JsonLine::number(long long value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, result.ptr);
}

void JsonLine::string(const std::string* value) {
    if (value == nullptr) {
        text_ += "null";
        return;
    }
    string(std::string_view(*value));
}

void JsonLine::string(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    text_ += '"';
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; unsigned, they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (c == '\n') {
            text_ += "\\n";
        } else if (byte < 0x20) {
            text_ += "\\u00";
            text_ += kHex[byte >> 4];
            text_ += kHex[byte & 0xF];
        } else {
            text_ += c;
        }
    }
    text_ += '"';
}

bool JsonLine::writeTo(std::FILE* out) {
    // The newline stays in the line, so clear it before building the next.
    text_ += '\n';
    return std::fwrite(text_.data(), 1, text_.size(), out) == text_.size();
}
