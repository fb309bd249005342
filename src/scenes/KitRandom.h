#pragma once
// The rules' random numbers, drawn from the kit's generator.

#include "platform/Kit.h"
#include "rules/RandomSource.h"

/// Hands the rules the kit's random numbers.
class KitRandom final : public rules::RandomSource {
public:
    int draw(int max) override { return platform::randomInt(max); }
};
