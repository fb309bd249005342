#pragma once
// The check both player-file fuzzers make: any bytes either read as a value
// or are Damaged or Newer, without a crash, a leak or a hang; whatever
// reads, written again, reads back as the same value and the same text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "store/Records.h"

namespace fuzz {

/// Reads `size` bytes at `data` with `parse` and checks that what reads
/// comes back the same through `format`.
template <class Value>
void checkReadsBack(const std::uint8_t* data, std::size_t size,
                    std::optional<Value> (*parse)(std::string_view, ParseError&), std::string (*format)(const Value&)) {
    ParseError error = ParseError::None;
    const std::optional<Value> value = parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    require(value.has_value() == (error == ParseError::None), "a value exactly when there is no error");
    if (!value) return;
    const std::string written = format(*value);
    ParseError again = ParseError::Damaged;
    const std::optional<Value> reread = parse(written, again);
    require(reread.has_value() && *reread == *value, "what reads, written again, reads back the same");
    require(format(*reread) == written, "and is written again the same");
}

}  // namespace fuzz
