// The worker pool runs every task once, lets a waiting caller help, and stops with work queued.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/voxel/world/worker_pool.h"

namespace hm {
namespace {

TEST(WorkerPoolTest, EveryTaskRunsOnceWhetherAWorkerOrTheCallerTakesIt) {
    std::atomic<int> sum{0};
    {
        WorkerPool pool(3);
        EXPECT_EQ(pool.ThreadCount(), 3u);
        for (int i = 1; i <= 1000; ++i)
            pool.Submit([&sum, i] { sum += i; });
        while (pool.RunOne()) {
        }
        while (sum.load() != 500500)
            std::this_thread::yield();
    }
    EXPECT_EQ(sum.load(), 500500);
}

TEST(WorkerPoolTest, DestructionDropsQueuedTasksAndWaitsForRunningOnes) {
    std::atomic<bool> release{false};
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::thread releaser;
    {
        WorkerPool pool(1);
        pool.Submit([&] {
            ++started;
            while (!release.load())
                std::this_thread::yield();
            ++finished;
        });
        for (int i = 0; i < 50; ++i)
            pool.Submit([&] { ++started; });
        while (started.load() == 0)
            std::this_thread::yield();
        // The destructor below must wait for the running task, which this lets go later.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release = true;
        });
    }
    releaser.join();
    EXPECT_EQ(finished.load(), 1);
    EXPECT_EQ(started.load(), 1);
}

} // namespace
} // namespace hm
