#pragma once
// The replay tool's report of one frame: the program's state as JSON.

#include <cstdint>

#include "JsonLine.h"
#include "rules/Pile.h"

class Program;

/// Builds the JSON line of a frame from the program and the headless
/// backend's recording of that frame.
class FrameReport {
public:
    /// `withDraws`: also list every draw call.
    explicit FrameReport(bool withDraws) : withDraws_(withDraws) {}

    /// The line for frame `frame` (0 = after start-up).
    JsonLine& build(std::uint64_t frame, const Program& program);

private:
    void random();
    void sounds();
    void field(const Program& program);
    void screens(const Program& program);
    void draws();

    bool withDraws_;
    JsonLine line_;
    /// The pile in order of arrival, refilled for every line.
    rules::Pile::BlockList pileBlocks_;
};
