#pragma once
// Lets a sanitizer report run one last function before the process ends.

namespace soak {

/// Makes every sanitizer runtime in the process call `last` when it ends the
/// process after a report. Does nothing in a build without sanitizers.
void callOnSanitizerDeath(void (*last)());

}  // namespace soak
