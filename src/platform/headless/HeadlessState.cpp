/*
 * Turns sound handles into entries of the shared state, and appends draw and sound calls to its
 * recording while recording is on.
 */
#include "platform/headless/HeadlessState.h"

namespace platform::headless::detail {

Sound* findSound(SoundHandle handle) {
    auto& sounds = state().sounds;
    if (handle < 1 || static_cast<std::size_t>(handle) > sounds.size()) return nullptr;
    Sound& sound = sounds[static_cast<std::size_t>(handle) - 1];
    return sound.loaded ? &sound : nullptr;
}

DrawCall* recordDrawSlow(DrawCall::Kind kind) {
    State& s = state();
    if (!s.options.record) return nullptr;
    DrawCall& call = s.recording.draws.emplace_back();
    call.kind = kind;
    if (kind == DrawCall::Kind::Text && !s.spareTexts.empty()) {
        call.text = std::move(s.spareTexts.back());
        call.text.clear();
        s.spareTexts.pop_back();
    }
    // Good only until the next draw is recorded, since growing the vector may move its elements:
    // fill it at once and do not keep it.
    return &call;
}

void recordSound(SoundCall::Kind kind, const std::string* file, int mode) {
    State& s = state();
    if (!s.options.record) return;
    s.recording.sounds.push_back(SoundCall{kind, file, mode});
}

}  // namespace platform::headless::detail
