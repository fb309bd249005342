// tessellux_soak: plays the whole program on the headless backend for many
// frames, with random and player-like keys, and checks the game's invariants
// after every frame. A failure prints the seed and writes the key script
// that reproduces it with the replay tool.
//
//   tessellux_soak [--seed N] [--frames N] [--wrap] [--fail-at N] [--out DIR]
//
// Exit status: 0 when every frame held and the run met every ending (and,
// with --wrap, both counter wraps); 1 when an invariant broke or an ending
// was missed; 2 for a bad argument. A crash, the game's error exit or a
// sanitizer report ends it with their own status, after writing the script.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SoakRun.h"

namespace {

bool number(const char* text, std::uint64_t& value) {
    char* end = nullptr;
    if (text == nullptr || *text < '0' || *text > '9') return false;
    value = std::strtoull(text, &end, 10);
    return *end == '\0';
}

bool parse(int argc, char** argv, soak::SoakOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--wrap") {
            options.wrap = true;
            continue;
        }
        bool good = next != nullptr;
        if (arg == "--seed") {
            good = good && number(next, options.seed);
        } else if (arg == "--frames") {
            good = good && number(next, options.frames);
        } else if (arg == "--fail-at") {
            good = good && number(next, options.failAt);
        } else if (arg == "--out") {
            if (good) options.folder = next;
        } else {
            good = false;
        }
        if (!good) {
            std::fprintf(stderr, "tessellux_soak: bad argument '%s'\n", arg.c_str());
            return false;
        }
        ++i;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    soak::SoakOptions options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: tessellux_soak [--seed N] [--frames N] [--wrap] [--fail-at N] [--out DIR]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    soak::Tally tally;
    std::uint64_t sessions = 0;
    const bool held = soak::runSoak(options, tally, sessions);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    std::printf("soak: seed %llu, %llu frames, %llu sessions, %.1f s; %llu games: %llu cleared, %llu out of time, "
                "%llu overflowed; longest game %d frames; call counts up to %d (Timeline) and %d (gravity), "
                "%llu and %llu wraps\n",
                static_cast<unsigned long long>(options.seed), static_cast<unsigned long long>(options.frames),
                static_cast<unsigned long long>(sessions), seconds.count(),
                static_cast<unsigned long long>(tally.games), static_cast<unsigned long long>(tally.cleared),
                static_cast<unsigned long long>(tally.outOfTime), static_cast<unsigned long long>(tally.overflowed),
                tally.longestGame, tally.highestLineCounter, tally.highestPileCounter,
                static_cast<unsigned long long>(tally.lineWraps), static_cast<unsigned long long>(tally.pileWraps));
    if (!held) return 1;
    // A run that never met an ending (or a wrap it was asked for) tested less
    // than it claims.
    const bool covered = tally.cleared > 0 && tally.outOfTime > 0 && tally.overflowed > 0 &&
                         (!options.wrap || (tally.lineWraps > 0 && tally.pileWraps > 0));
    if (!covered) {
        std::fprintf(stderr, "soak: FAILED: the run did not reach every ending%s\n",
                     options.wrap ? " and both counter wraps" : "");
        return 1;
    }
    return 0;
}
