#pragma once
// The one way the program reports a mistake in itself.

#include <stdexcept>
#include <string>

/// A mistake in the program itself, never in the player's files or input: a
/// bad argument, an index outside a list. It carries the text to show. It is
/// thrown where the mistake is found and caught only by the program's entry,
/// which shows the text in the error box and ends the program with exit code
/// -1.
class ProgrammingError : public std::logic_error {
public:
    /// The mistake described by `text`, as the error box shows it.
    explicit ProgrammingError(const std::string& text) : std::logic_error(text) {}
};
