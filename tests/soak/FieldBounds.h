#pragma once
// The field's size as the checks of the soak and the whole-game fuzzer see
// it, and the bench rows at its top.

#include "app/GameSetup.h"

namespace soak {

constexpr int kColumns = GameSetup::kFieldSize.columns;
constexpr int kRows = GameSetup::kFieldSize.rows;
// Rows 0 and 1: every update ends by taking the pile's blocks off them.
constexpr int kBenchRows = 2;

}  // namespace soak
