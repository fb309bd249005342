#pragma once
// What a step of the rules takes from outside: the frame's keys, and a
// random source whose numbers a test chooses and whose draws it can read
// back.

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "platform/GameKeys.h"
#include "rules/RandomSource.h"

namespace rules_test {

using platform::GameKey;

/// The keys of one frame with exactly `keys` held.
inline platform::GameKeys held(std::initializer_list<GameKey> keys = {}) {
    platform::GameKeys result;
    for (const GameKey key : keys) result.press(key);
    return result;
}

/// Hands out the numbers queued with `queue`, then 0, and records the `max`
/// of every draw in `asked`.
class ScriptedRandom final : public rules::RandomSource {
public:
    /// Numbers for the next draws, in order.
    void queue(std::initializer_list<int> numbers) { numbers_.insert(numbers_.end(), numbers); }

    int draw(int max) override {
        asked.push_back(max);
        if (numbers_.empty()) return 0;
        const int number = numbers_.front();
        numbers_.pop_front();
        // A scripted number the rules could never get is a mistake in the test.
        if (number < 0 || number > max) throw std::logic_error("scripted number outside 0..max");
        return number;
    }

    /// The `max` of every draw so far, in order.
    std::vector<int> asked;

private:
    std::deque<int> numbers_;
};

}  // namespace rules_test
