#pragma once
// The key presses waiting for the shell, in a fixed ring: collecting them
// never allocates.

#include <array>

#include "platform/ShellKit.h"

namespace platform {

/// Key and button presses in the order they were made, at most `kCapacity`:
/// a press that finds the ring full pushes the oldest out.
class KeyPressQueue {
public:
    /// How many presses wait at most.
    static constexpr int kCapacity = 32;

    /// Adds `press` after the others, dropping the oldest when full.
    constexpr void push(const KeyPress& press) {
        if (count_ == kCapacity) {
            first_ = (first_ + 1) % kCapacity;
            --count_;
        }
        presses_[static_cast<std::size_t>((first_ + count_) % kCapacity)] = press;
        ++count_;
    }
    /// Takes the oldest press into `press`; false (and `press` untouched)
    /// when none waits.
    constexpr bool take(KeyPress& press) {
        if (count_ == 0) return false;
        press = presses_[static_cast<std::size_t>(first_)];
        first_ = (first_ + 1) % kCapacity;
        --count_;
        return true;
    }
    /// Forgets every waiting press.
    constexpr void clear() {
        first_ = 0;
        count_ = 0;
    }
    /// How many presses wait.
    constexpr int size() const { return count_; }

private:
    std::array<KeyPress, kCapacity> presses_{};
    int first_ = 0;
    int count_ = 0;
};

}  // namespace platform
