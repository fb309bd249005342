#include "platform/JobThread.h"

#include <thread>
#include <utility>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <mutex>
#endif

namespace platform {

void JobThread::postTo(JobThread* jobs, Job job, const void* sameAs) {
    if (jobs != nullptr) {
        jobs->post(std::move(job), sameAs);
    } else {
        runNow(job);
    }
}

#ifdef __EMSCRIPTEN__

// The browser has no threads: jobs run at once.
struct JobThread::State {};

JobThread::JobThread(Mode, bool) {}

JobThread::~JobThread() = default;

void JobThread::start() {}

void JobThread::post(Job job, const void*) { runNow(job); }

bool JobThread::finish(std::chrono::milliseconds) { return true; }

void JobThread::keep(std::shared_ptr<void>) {}

// The browser runs one game alone: its jobs never find a lock taken.
void JobThread::runNow(const Job& job) { job(); }

#else

namespace {

// Pause between the tries of a job run at once: short, since the caller is
// waiting for it.
constexpr std::chrono::milliseconds kAtOncePause{5};
// Jobs the queue holds before it first grows.
constexpr std::size_t kQueueRoom = 64;

}  // namespace

struct JobThread::State {
    struct Entry {
        Job job;
        const void* key = nullptr;
    };

    std::mutex mutex;
    std::condition_variable wake;  // a job or the end has come
    std::condition_variable idle;  // every job is done
    std::vector<Entry> queue;      // from `head` on, in order
    std::size_t head = 0;
    std::vector<Entry> retries;    // jobs to try again at `retryAt`, in order
    std::chrono::steady_clock::time_point retryAt;
    bool running = false;
    bool stopping = false;
    bool finished = false;
    std::vector<std::shared_ptr<void>> kept;
    std::thread thread;

    bool done() const { return head == queue.size() && retries.empty() && !running; }

    bool waiting(const void* key) const {
        if (key == nullptr) return false;
        for (std::size_t index = head; index < queue.size(); ++index) {
            if (queue[index].key == key) return true;
        }
        for (const Entry& entry : retries) {
            if (entry.key == key) return true;
        }
        return false;
    }

    // Runs `entry` without the mutex, which `lock` holds before and after.
    void run(Entry entry, std::unique_lock<std::mutex>& lock) {
        running = true;
        lock.unlock();
        const bool ran = entry.job();
        lock.lock();
        running = false;
        if (!ran && !stopping) {
            retries.push_back(std::move(entry));
            retryAt = std::chrono::steady_clock::now() + kRetryPause;
        }
        if (done()) idle.notify_all();
    }

    // The thread's loop: the queue first, then the jobs to try again once
    // their pause is over, until `stopping`.
    void loop() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (head < queue.size()) {
                Entry entry = std::move(queue[head]);
                head += 1;
                if (head == queue.size()) {
                    queue.clear();  // keeps its room
                    head = 0;
                }
                run(std::move(entry), lock);
            } else if (!retries.empty() && std::chrono::steady_clock::now() >= retryAt) {
                Entry entry = std::move(retries.front());
                retries.erase(retries.begin());
                run(std::move(entry), lock);
            } else if (!retries.empty()) {
                wake.wait_until(lock, retryAt);
            } else {
                wake.wait(lock);
            }
        }
    }
};

JobThread::JobThread(Mode mode, bool startNow) {
    if (mode == Mode::AtOnce) return;
    state_ = std::make_shared<State>();
    state_->queue.reserve(kQueueRoom);
    state_->retries.reserve(kQueueRoom);
    if (startNow) start();
}

void JobThread::start() {
    if (state_ == nullptr || state_->thread.joinable() || state_->finished) return;
    // The thread holds the state too: it outlives this object when let go.
    state_->thread = std::thread([state = state_] { state->loop(); });
}

JobThread::~JobThread() { finish(std::chrono::milliseconds(0)); }

void JobThread::post(Job job, const void* sameAs) {
    if (state_ == nullptr) {
        runNow(job);
        return;
    }
    const std::lock_guard lock(state_->mutex);
    if (state_->stopping || state_->waiting(sameAs)) return;
    state_->queue.push_back({std::move(job), sameAs});
    state_->wake.notify_one();
}

bool JobThread::finish(std::chrono::milliseconds most) {
    if (state_ == nullptr) return true;
    // Jobs handed over before the thread started still run.
    start();
    State& state = *state_;
    std::unique_lock lock(state.mutex);
    if (state.finished) return state.done();
    state.finished = true;
    state.idle.wait_for(lock, most, [&state] { return state.done(); });
    const bool done = state.done();
    const bool leave = state.running;
    state.stopping = true;
    state.wake.notify_all();
    lock.unlock();
    // A job still running may be waiting for a disk that does not answer:
    // the thread is let go, holding what it uses, and ends with the job.
    if (leave) {
        state.thread.detach();
    } else {
        state.thread.join();
    }
    return done;
}

void JobThread::keep(std::shared_ptr<void> state) {
    if (state_ == nullptr) return;
    const std::lock_guard lock(state_->mutex);
    state_->kept.push_back(std::move(state));
}

void JobThread::runNow(const Job& job) {
    while (!job()) std::this_thread::sleep_for(kAtOncePause);
}

#endif

}  // namespace platform
