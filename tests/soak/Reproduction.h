#pragma once
// What a failing soak leaves behind: the key script of the failing session,
// the replay command that reproduces it, and a check that it does.

#include <cstdint>
#include <string>

#include "KeyTape.h"

namespace soak {

/// One run of the program from start-up, as the soak played it.
struct Session {
    std::uint64_t runSeed = 0;     ///< the soak's --seed
    bool wrapRun = false;          ///< the soak's --wrap
    std::uint64_t firstFrame = 0;  ///< frames the run had played before this session
    std::uint64_t index = 0;       ///< 0 for the run's first session
    std::uint64_t seed = 0;        ///< the game's random seed in this session
    bool countersMoved = false;    ///< the soak set the frame counters near their wrap
    const KeyTape* keys = nullptr; ///< every frame's keys so far
};

/// Writes and checks reproductions into one folder.
class Reproduction {
public:
    /// Files go to `folder`; the replay reads pictures from `dataRoot`.
    Reproduction(std::string folder, std::string dataRoot);

    /// Reports `broken`, found after the last frame of `session`: writes the
    /// key script, prints the seed and the replay command, and runs the
    /// script again here, as the replay tool does, writing the report line
    /// of the failing frame beside it. `expectBroken`: the rerun must break
    /// the same invariant at that frame (false for a stop on request, which
    /// the rerun must pass instead); it says whether it did. A session whose
    /// counters the soak moved cannot be replayed: then only the soak command
    /// that repeats it is printed.
    void report(const Session& session, const std::string& broken, bool expectBroken) const;

    /// From now on, a crash, a sanitizer report or an error exit during
    /// `session` writes its key script and prints how to replay it; null
    /// stops that.
    void watch(const Session* session) const;

private:
    std::string scriptPath(const Session& session) const;
    /// Writes the script and prints the commands; false when it cannot be written.
    bool writeScript(const Session& session, const std::string& broken) const;
    friend void onDeath();

    std::string folder_;
    std::string dataRoot_;
};

}  // namespace soak
