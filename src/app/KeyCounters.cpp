#include "app/KeyCounters.h"

#include "platform/Kit.h"

void KeyCounters::reset() { counters_.fill(kGuard); }

void KeyCounters::update() {
    platform::KeyboardState keys{};
    platform::readAllKeys(keys);
    for (std::size_t i = 0; i < counters_.size(); ++i) {
        if (keys[i] != 0) {
            counters_[i] += 1;
        } else {
            counters_[i] = 0;
        }
    }
}
