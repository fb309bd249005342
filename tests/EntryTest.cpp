// The program's entry: what its body returns is the exit code, and any
// exception that reaches it ends the program through the error box with its
// text and exit code -1.

#include "program/Entry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/ProgrammingError.h"

TEST(Entry, ReturnsWhatItsBodyReturns) {
    for (int code : {0, 1, 2}) EXPECT_EQ(runEntry([code] { return code; }), code);
}

TEST(EntryDeathTest, AnyExceptionEndsTheProgramWithItsTextAndExitCodeMinusOne) {
    EXPECT_EXIT(runEntry([]() -> int { throw ProgrammingError("Status::initializeより\n二行目"); }),
                ::testing::ExitedWithCode(255), "^Status::initializeより\n二行目\n$");
    // An index outside a list, found by a checked access.
    EXPECT_EXIT(runEntry([] {
                    const std::vector<int> empty;
                    return empty.at(3);
                }),
                ::testing::ExitedWithCode(255), "vector::_M_range_check");
}
