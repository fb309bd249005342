#pragma once
// The text of the programming error an action throws, for tests that check
// the exact words the error box would show.

#include <string>

#include "core/ProgrammingError.h"

namespace tessellux_test {

/// What `action` throws as a ProgrammingError; "(nothing thrown)" when it
/// returns normally. Any other exception passes through to the test.
template <typename Action>
std::string programmingErrorText(Action&& action) {
    try {
        action();
    } catch (const ProgrammingError& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

}  // namespace tessellux_test
