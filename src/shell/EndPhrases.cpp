#include "shell/EndPhrases.h"

#include <utility>

#include "platform/Kit.h"

void EndPhrases::afterScene(const Program& program) {
    const Scene before = std::exchange(seen_, program.scene());
    if (!visible || program.scene() == before) return;
    const char* file = program.scene() == Scene::GameOver  ? kGameOverFile
                       : program.scene() == Scene::Cleared ? kClearedFile
                                                         : nullptr;
    if (file == nullptr) return;
    // Loaded as the screen comes rather than at start-up: every sound may
    // have been released since (the end of a watched recording releases
    // them all). The file is decoded once for the whole run all the same.
    const platform::SoundHandle phrase = platform::loadSound(file);
    if (phrase != -1) platform::playSound(phrase, platform::PlayMode::Once);
}
