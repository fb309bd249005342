#pragma once
// Another game on the same player's folder, as far as the locks go: a
// child process that holds the locks of some of the player's files until
// it is told to let them go.

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tessellux_test {

/// A process holding the lock files `paths` (made when missing) from its
/// construction until `release`, or until a minute has passed, so that a
/// test of code that waits for the locks ends in a failure, not a hang.
class OtherGame {
public:
    explicit OtherGame(const std::vector<std::string>& paths) : paths_(paths) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        std::vector<const char*> names;
        for (const std::string& path : paths_) names.push_back(path.c_str());
        child_ = fork();
        if (child_ == 0) {
            // Only calls that are safe in the child of a process with threads.
            close(ready[0]);
            close(release[1]);
            char held = 1;
            for (const char* name : names) {
                const int descriptor = open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
                if (descriptor < 0 || flock(descriptor, LOCK_EX) != 0) held = 0;
            }
            if (write(ready[1], &held, 1) != 1) _exit(1);
            pollfd told{release[0], POLLIN, 0};
            poll(&told, 1, kMostMilliseconds);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char held = 0;
        held_ = child_ > 0 && read(ready[0], &held, 1) == 1 && held == 1;
        close(ready[0]);
    }
    ~OtherGame() { release(); }
    OtherGame(const OtherGame&) = delete;
    OtherGame& operator=(const OtherGame&) = delete;

    /// Whether the child took every lock.
    bool started() const { return held_; }

    /// Whether every lock is still held by another process: a try at each
    /// fails. (A lock this process gets is let go at once.)
    bool holds() const {
        for (const std::string& path : paths_) {
            const int descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC);
            if (descriptor < 0) return false;
            const bool taken = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
            close(descriptor);
            if (!taken) return false;
        }
        return true;
    }

    /// Lets the locks go and waits for the child's end.
    void release() {
        if (release_ >= 0) close(release_);
        release_ = -1;
        if (child_ > 0) waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    static constexpr int kMostMilliseconds = 60'000;

    std::vector<std::string> paths_;
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};

}  // namespace tessellux_test
