#pragma once
// Work on the player's files away from the frames. On the desktop, one
// thread runs the jobs handed to it, in the order given, so that no frame
// waits for the disk or for a lock another game holds; a job that finds the
// lock taken says so and is tried again a little later, while later jobs go
// on. In the browser, which has no threads, every job runs at once: the
// files live in memory there, and the page copies them to the browser's
// storage by its own asynchronous sync (platform::playerFolderChanged).

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

/// One background thread for the jobs on the player's files.
class JobThread {
public:
    /// A job: does its work and returns true, or false when it could not
    /// yet (a lock held by another game) and is to be tried again later. A
    /// job that holds no more than two pointers is kept without allocating.
    using Job = std::function<bool()>;

    /// How long a job that could not yet run waits before its next try.
    static constexpr std::chrono::milliseconds kRetryPause{100};

    /// Whether jobs run on a thread of their own or at once, on the thread
    /// that hands them over (tools and tests that may wait; the browser).
    enum class Mode { Background, AtOnce };

    /// A thread for the jobs; in the browser jobs run at once whatever `mode`.
    /// With `startNow` false the thread starts at `start` (or `finish`), and
    /// jobs handed over before then wait for it.
    explicit JobThread(Mode mode = Mode::Background, bool startNow = true);
    /// Finishes as `finish(0)` does, when it has not been called.
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    /// Hands `job` over; it runs after every job handed over before it. A
    /// job equal in its target to one still waiting to start (see `post`'s
    /// `sameAs`) is not queued twice. Never waits for the disk: in the
    /// background the caller only takes the queue's mutex, which the thread
    /// holds for a few instructions at a time. At once, the job runs now,
    /// tried again after each pause until it is done. After `finish`, jobs
    /// are dropped.
    void post(Job job, const void* sameAs = nullptr);

    /// Starts the thread when it has not started yet. The shell calls it
    /// once the kit has started: starting the window and the sound may fork
    /// a helper process (a D-Bus or sound server), and a fork while another
    /// thread holds an allocator's lock can leave the child stuck before it
    /// runs the helper, and the start-up waiting for it.
    void start();

    /// Waits at most `most` until every job handed over is done, then lets
    /// no other job start. A job still running then is left to end on its
    /// own (the thread is let go); everything it uses must be kept alive by
    /// `keep`. Whether every job was done. Only the first call waits.
    bool finish(std::chrono::milliseconds most);

    /// Keeps `state` alive as long as the thread may use it, even past this
    /// object's end when `finish` left a job running.
    void keep(std::shared_ptr<void> state);

    /// Whether jobs run at once, on the caller's thread.
    bool atOnce() const { return state_ == nullptr; }

    /// Runs `job` here and now, tried again after each pause until it is
    /// done (at once, in tools and tests; once in the browser).
    static void runNow(const Job& job);
    /// Hands `job` to `jobs` (see `post`), or runs it now without.
    static void postTo(JobThread* jobs, Job job, const void* sameAs);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
