/*
 * Guards one player file with a single flag, which starts false without a folder and, once false,
 * stays so. Reading passes every failure to settle, which moves the file aside or gives up on it;
 * writing gives up on the first failed replace. Both report through say.
 */
#include "store/KeptFile.h"

KeptFile::KeptFile(std::string folder, const Words& words, std::FILE* log)
    : file_(folder, words.name), words_(words), log_(log), keeps_(!folder.empty()) {}

PlayerFile::Lock KeptFile::beginUpdate() const {
    if (!keeps_) return {};
    file_.makeFolder();
    PlayerFile::Lock lock = file_.tryLock();
    if (lock.held()) file_.removeTemporaries();
    return lock;
}

bool KeptFile::write(std::string_view text) {
    if (!keeps_) return false;
    if (file_.replace(text)) return true;
    keeps_ = false;
    say(Unwritable, std::string("cannot write ") + words_.name + " in " + file_.folder() + "; " + words_.unkept);
    return false;
}

void KeptFile::settle(PlayerFile::Reading reading, ParseError error) {
    if (reading == PlayerFile::Reading::Missing) return;
    const std::string name = words_.name;
    if (reading == PlayerFile::Reading::Read && error == ParseError::Newer) {
        keeps_ = false;
        say(Newer, name + " is from a newer version of the game; left it as it is, and " + words_.unkept);
        return;
    }
    const char* const what = reading == PlayerFile::Reading::Read ? " was damaged" : " could not be read";
    const std::string aside = file_.setAside();
    // An empty name means the move failed, so keeping ends here and no later write replaces the
    // player's file. After a successful move keeping goes on, and the next write starts a new
    // file.
    if (aside.empty()) {
        keeps_ = false;
        say(Stuck, name + what + " and could not be moved aside; left it as it is, and " + words_.unkept);
        return;
    }
    say(SetAside, name + what + "; kept it as " + aside + " and " + words_.afresh);
}

void KeptFile::say(Message message, const std::string& line) {
    if ((said_ & message) != 0 || log_ == nullptr) return;
    // Each message owns one bit: after SetAside (1) and Unwritable (8) the mask is 9, and a second
    // Unwritable is dropped.
    said_ |= message;
    std::fprintf(log_, "tessellux: %s\n", line.c_str());
    std::fflush(log_);
}
