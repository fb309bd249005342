#pragma once
// Where the rules take their random numbers from.

namespace rules {

/// A source of random numbers; the rules ask it whenever they need one, in
/// a fixed order, so the same numbers give the same game.
class RandomSource {
public:
    /// A number from 0 to `max` inclusive.
    virtual int draw(int max) = 0;

protected:
    ~RandomSource() = default;
};

}  // namespace rules
