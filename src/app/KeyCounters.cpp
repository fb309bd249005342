/*
 * Turns one key reading per update into hold lengths.
 */
#include "app/KeyCounters.h"

void KeyCounters::reset() { counters_.fill(kGuard); }

void KeyCounters::update() {
    const platform::GameKeys keys = platform::readGameKeys();
    for (int i = 0; i < platform::kGameKeyCount; ++i) {
        std::int32_t& counter = counters_[static_cast<std::size_t>(i)];
        // After a reset, a key must be seen up once before it can read 1.
        counter = keys.held(static_cast<platform::GameKey>(i)) ? counter + 1 : 0;
    }
}
