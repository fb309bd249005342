#include "shell/Watching.h"

#include "platform/Files.h"
#include "platform/ShellKit.h"
#include "recording/RecordingHeader.h"
#include "shell/ShellScreens.h"

namespace {

// Frames run unseen before the window's events are looked at again, so that
// a long recording can be left while it fast-forwards.
constexpr int kUnseenFramesPerStep = 1200;

// Hands the kit the watched program's keys and random numbers for as long
// as it lives.
class WatchedKit {
public:
    WatchedKit(const platform::GameKeys& keys, platform::Random& random) {
        platform::feedGameKeys(&keys);
        platform::useRandomGenerator(&random);
    }
    ~WatchedKit() {
        platform::feedGameKeys(nullptr);
        platform::useRandomGenerator(nullptr);
    }
    WatchedKit(const WatchedKit&) = delete;
    WatchedKit& operator=(const WatchedKit&) = delete;
};

}  // namespace

void Watching::Marks::afterScene(const Program& program) {
    lines.afterScene(program);
    platform::drawText(560, 8, palette::highlight(), "REPLAY");
}

Watching::Watching() = default;

Watching::~Watching() { stop(); }

bool Watching::start(const std::string& path, int game, bool classic) {
    stop();
    error_.clear();
    file_ = platform::openFile(path, "rb");
    if (file_ == nullptr) {
        error_ = "cannot read the recording " + path;
        return false;
    }
    const RecordingHeader header = readRecordingHeader(file_);
    random_.reseed(header.seed.value_or(1));
    script_ = std::make_unique<KeyScript>(file_);
    marks_ = std::make_unique<Marks>(!classic);
    program_ = std::make_unique<Program>();
    marks_->extras.install(*program_, *marks_, !classic);
    game_ = game;
    seen_ = game == 0;
    platform::setPresenting(seen_);
    bool started = false;
    {
        const WatchedKit kit(keys_, random_);
        started = program_->startUp();
    }
    if (!started) {
        error_ = "the window failed";
        stop();
        return false;
    }
    return true;
}

bool Watching::runFrame() {
    platform::KeyboardState keys{};
    if (!script_->nextFrame(keys)) return false;
    keys_ = platform::gameKeysOf(keys);
    const WatchedKit kit(keys_, random_);
    return program_->runFrame();
}

bool Watching::reachedGame() const { return marks_->lines.gameNumber() >= game_ && program_->scene() == Scene::Play; }

bool Watching::pastGame() const {
    const int number = marks_->lines.gameNumber();
    return game_ != 0 && (number > game_ || (number == game_ && program_->scene() == Scene::Title));
}

Watching::Step Watching::step() {
    if (program_ == nullptr) return Step::Ended;
    for (int frame = 0; frame < kUnseenFramesPerStep; ++frame) {
        if (!runFrame()) {
            if (!script_->error().empty()) error_ = "bad recording, " + script_->error();
            // The script's end closes the watched program's window: the
            // recording is over. A real close shows in the live window.
            return platform::pollEvents() ? Step::Ended : Step::Closed;
        }
        if (!seen_ && reachedGame()) {
            seen_ = true;
            platform::setPresenting(true);
        }
        if (seen_) return pastGame() ? Step::Ended : Step::Going;
    }
    return Step::Going;
}

void Watching::stop() {
    if (program_ != nullptr) {
        // The watched program's music and sounds end with it.
        platform::deleteAllSounds();
        platform::setPresenting(true);
    }
    program_.reset();
    marks_.reset();
    script_.reset();
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
}
