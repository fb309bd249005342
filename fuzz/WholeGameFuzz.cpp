// Fuzzes the whole program on the headless backend: the first 8 bytes of an
// input are the random seed (little-endian, missing bytes 0), the rest are
// the keys of its frames as ByteKeys reads them. Start-up, then frame after
// frame until the window closes, each followed by the cheap checks of
// ProgramInvariants (and its check of the pile's list, when the pile's count
// changed); a programming error of the game (its error text and exit code
// -1) counts as a crash too. The states the game reached guide the fuzzer
// (GameStates.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ByteKeys.h"
#include "FuzzCheck.h"
#include "GameStates.h"
#include "ProgramInvariants.h"
#include "program/Program.h"
#include "platform/AssetPath.h"
#include "platform/headless/Headless.h"

namespace {

/// Frames of one input at most, keeping every run quick.
constexpr std::uint64_t kFrameLimit = 30'000;
constexpr std::size_t kSeedBytes = 8;

}  // namespace

// Runs before libFuzzer reads its flags. Hit counts of the game's code say
// nothing but how long a game ran (and 8-bit counters wrap around), so only
// which code ran counts, and the game states; a flag given on the command
// line still wins, coming later.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char edgesOnly[] = "-use_counters=0";
    static char noComparisons[] = "-use_cmp=0";
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + 1, {edgesOnly, noComparisons});
    arguments.push_back(nullptr);
    *argc += 2;
    *argv = arguments.data();
    platform::setAssetRoot(TESSELLUX_FUZZ_DATA);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t seed = 0;
    const std::size_t seedBytes = size < kSeedBytes ? size : kSeedBytes;
    for (std::size_t i = 0; i < seedBytes; ++i) seed |= std::uint64_t{data[i]} << (8 * i);

    fuzz::ByteKeys keys(data + seedBytes, size - seedBytes, kFrameLimit);
    platform::headless::reset({.seed = seed, .keys = &keys, .record = false});
    // Built afresh for every input (it never moves: its groups point into it).
    const auto program = std::make_unique<Program>();
    fuzz::require(program->startUp(), "start-up ends with a good flip");
    fuzz::checkProgram(*program, false);
    std::uint64_t frames = 0;
    bool fieldDrawn = false;
    std::size_t pileSize = program->game().pile().size();
    while (program->runFrame()) {
        ++frames;
        fieldDrawn = fieldDrawn || program->scene() != Scene::Title;
        fuzz::checkProgram(*program, fieldDrawn);
        if (program->game().pile().size() != pileSize) {
            pileSize = program->game().pile().size();
            fuzz::checkPileList(*program);
        }
        fuzz::noteGameStates(*program);
    }
    fuzz::require(frames == keys.frames(), "the program runs one frame per frame of keys");
    return 0;
}
