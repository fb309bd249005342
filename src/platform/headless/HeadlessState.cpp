#include "platform/headless/HeadlessState.h"

namespace platform::headless::detail {



Sound* findSound(SoundHandle handle) {
    State& s = state();
    if (handle < s.firstSound) return nullptr;
    const auto index = static_cast<std::size_t>(handle - s.firstSound);
    if (index >= s.sounds.size()) return nullptr;
    return &s.sounds[index];
}

DrawCall* recordDrawSlow(DrawCall::Kind kind) {
    State& s = state();
    if (!s.options.record) return nullptr;
    DrawCall& call = s.recording.draws.emplace_back();
    call.kind = kind;
    return &call;
}

void recordSound(SoundCall::Kind kind, const std::string* file, int mode) {
    State& s = state();
    if (!s.options.record) return;
    s.recording.sounds.push_back(SoundCall{kind, file, mode});
}

}  // namespace platform::headless::detail
