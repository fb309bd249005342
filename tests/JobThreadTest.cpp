// The thread that writes the player's files: jobs run in order on a thread
// of their own, a job that finds its lock taken is tried again while later
// jobs go on, a job waiting to start is not queued twice, and finishing
// waits for every job but lets none start after.

#include "platform/JobThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using platform::JobThread;

namespace {

constexpr std::chrono::minutes kAsLongAsItTakes{5};

// What the jobs did, in order, and on which threads.
struct Diary {
    void note(const std::string& what) {
        const std::lock_guard guard(mutex);
        entries.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
    std::mutex mutex;
    std::vector<std::string> entries;
    std::vector<std::thread::id> threads;
};

}  // namespace

TEST(JobThread, RunsJobsInOrderAndTriesALockedOneAgainWhileOthersGoOn) {
    for (const JobThread::Mode mode : {JobThread::Mode::Background, JobThread::Mode::AtOnce}) {
        const bool atOnce = mode == JobThread::Mode::AtOnce;
        SCOPED_TRACE(atOnce ? "at once" : "in the background");
        Diary diary;
        int tries = 0;
        JobThread jobs(mode);
        EXPECT_EQ(jobs.atOnce(), atOnce);
        jobs.post([&] {
            // The lock is taken for the first two tries.
            if (++tries < 3) return false;
            diary.note("locked");
            return true;
        });
        jobs.post([&] {
            diary.note("first");
            return true;
        });
        jobs.post([&] {
            diary.note("second");
            return true;
        });
        EXPECT_TRUE(jobs.finish(kAsLongAsItTakes));
        EXPECT_EQ(tries, 3);
        const std::vector<std::string> order =
            atOnce ? std::vector<std::string>{"locked", "first", "second"} : std::vector<std::string>{"first", "second", "locked"};
        EXPECT_EQ(diary.entries, order);
        for (const std::thread::id thread : diary.threads) EXPECT_EQ(thread == std::this_thread::get_id(), atOnce);
    }
}

TEST(JobThread, QueuesAJobOnceWhileItWaitsToStart) {
    JobThread jobs;
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    // A first job keeps the thread busy until the gate opens.
    jobs.post([&] {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
        return true;
    });
    int saves = 0;
    int other = 0;
    const int key = 0;
    for (int post = 0; post < 3; ++post) {
        jobs.post(
            [&] {
                ++saves;
                return true;
            },
            &key);
    }
    jobs.post([&] {
        ++other;
        return true;
    });
    {
        const std::lock_guard lock(mutex);
        open = true;
    }
    opened.notify_all();
    EXPECT_TRUE(jobs.finish(kAsLongAsItTakes));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(other, 1);
}

TEST(JobThread, FinishingLetsNoJobStartAfter) {
    // Shared with the thread, which may still be trying when the test ends.
    const auto tries = std::make_shared<std::atomic<int>>(0);
    const auto late = std::make_shared<std::atomic<bool>>(false);
    JobThread jobs;
    jobs.post([tries] {
        ++*tries;
        return false;  // its lock is never free
    });
    EXPECT_FALSE(jobs.finish(std::chrono::milliseconds(0)));
    jobs.post([late] {
        *late = true;
        return true;
    });
    EXPECT_FALSE(*late);
    EXPECT_EQ(late.use_count(), 1) << "the job was dropped, not queued";
}
