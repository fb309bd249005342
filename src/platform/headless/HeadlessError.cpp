// The fatal-error path of the headless backend: there is no message box, so
// the text goes to standard error before the process ends.

#include <cstdio>
#include <cstdlib>

#include "platform/Kit.h"

namespace platform {

void showErrorAndExit(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::exit(-1);
}

}  // namespace platform
