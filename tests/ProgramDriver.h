#pragma once
// Runs the whole program on the headless backend one frame at a time, with
// the keys of each frame chosen by the test.

#include <cstdint>
#include <initializer_list>

#include "FieldData.h"
#include "program/Program.h"
#include "platform/headless/Headless.h"

namespace tessellux_test {

/// The program started on the test data; `frame(keys)` runs one frame with
/// exactly those keys held.
class ProgramDriver : public platform::KeySource {
public:
    explicit ProgramDriver(bool record = true, std::uint64_t seed = 7) {
        platform::headless::reset({.seed = seed, .keys = this, .record = record});
        started_ = program.startUp();
    }

    bool nextFrame(platform::KeyboardState& keys) override {
        keys = next_;
        return true;
    }

    /// Whether start-up ended with a good first flip.
    bool started() const { return started_; }

    /// One frame with `codes` held; the recording then holds that frame only.
    void frame(std::initializer_list<int> codes = {}) {
        platform::KeyboardState keys{};
        for (int code : codes) keys.at(static_cast<std::size_t>(code)) = 1;
        frame(keys);
    }
    /// One frame with `keys` held.
    void frame(const platform::KeyboardState& keys) {
        next_ = keys;
        platform::headless::clearRecording();
        program.runFrame();
    }

    /// Runs frames with no key until the scene leaves `scene` (at most `limit`
    /// frames); returns how many frames ran.
    int idleWhile(Scene scene, int limit) {
        int frames = 0;
        while (program.scene() == scene && frames < limit) {
            frame();
            ++frames;
        }
        return frames;
    }

    GameDataRoot root;  // declared first: the program loads from the test data
    Program program;

private:
    platform::KeyboardState next_{};
    bool started_ = false;
};

}  // namespace tessellux_test
