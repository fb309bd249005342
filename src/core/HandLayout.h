#pragma once
// The one door through which tests, benchmarks and fuzzers lay out the
// game's state by hand.

/// `HandLayout<T>` may reach the private state of a `T` that names it as a
/// friend (the game's rules, the play field, the program), to lay out what
/// play would take too long to reach: a pile put together cell by cell, the
/// line or the counters moved to where a case begins. Only the tests define
/// it; the game itself reads through the const accessors and changes its
/// state through its own steps.
template <typename T>
struct HandLayout;
