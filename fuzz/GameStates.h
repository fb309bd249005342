#pragma once
// What the whole-game fuzzer tells libFuzzer about the game beyond code
// coverage: which states of play an input reached.
//
// Code coverage says little here: nearly every line runs in the first
// seconds of any game. So after every frame a few counters in libFuzzer's
// extra-counter section are set for the state the game is in (the time left
// with the distance, the pile's size, height and marked blocks, the sweep's
// result, the piece's cell), and an input that reaches a state no earlier one
// did joins the corpus, leading the fuzzer on to longer and stranger games.

#include "program/Program.h"

namespace fuzz {

/// Marks the states of `program` as reached by the running input.
void noteGameStates(const Program& program);

}  // namespace fuzz
