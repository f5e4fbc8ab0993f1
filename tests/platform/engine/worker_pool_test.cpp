// The worker pool runs every task once, lets a waiting caller help, stops with work queued, and
// cancels one group's tasks without touching the others'.
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/engine/worker_pool.h"

namespace hm {
namespace {

// Exercises WorkerPool and its Group through atomics that tasks write and the test thread polls. A
// flag, a gate or a sleep holds a task at a known point, so the test knows what is running and
// what is queued when it cancels or destroys something. The polling loops have no time limit, so a
// lost task shows up as a hang.
TEST(WorkerPoolTest, EveryTaskRunsOnceWhetherAWorkerOrTheCallerTakesIt) {
    std::atomic<int> sum{0};
    {
        WorkerPool pool(3);
        EXPECT_EQ(pool.ThreadCount(), 3u);
        for (int i = 1; i <= 1000; ++i)
            pool.Submit([&sum, i] { sum += i; });
        // The caller takes tasks until none are queued, but workers may still be inside theirs, so
        // the sum is awaited separately: 1000 * 1001 / 2 = 500500.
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
    // Declared outside the block so that it can be joined after the pool's destructor has
    // returned.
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
        // Without this wait the pool could be destroyed before the worker took the first task,
        // which would then be dropped too.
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

// One worker held busy by a gate task, so every later task stays queued until the gate opens.
class GatedPool : public ::testing::Test {
protected:
    void SetUp() override {
        pool.Submit([this] {
            isGateRunning = true;
            while (!isGateOpen.load())
                std::this_thread::yield();
        });
        while (!isGateRunning.load())
            std::this_thread::yield();
    }
    // The pool's destructor waits for the running gate task, so the gate must open before the
    // members are destroyed.
    void TearDown() override { isGateOpen = true; }

    // Both flags come before the pool, so they are destroyed after it and outlive the task that
    // reads them.
    std::atomic<bool> isGateRunning{false};
    std::atomic<bool> isGateOpen{false};
    WorkerPool pool{1};
};

TEST_F(GatedPool, CancellingAGroupDropsOnlyItsQueuedTasks) {
    std::atomic<int> meshed{0};
    std::atomic<int> streamed{0};
    std::atomic<int> loose{0};
    WorkerPool::Group meshing(pool);
    WorkerPool::Group streaming(pool);
    for (int i = 0; i < 5; ++i) {
        meshing.Submit([&] { ++meshed; });
        streaming.Submit([&] { ++streamed; });
        pool.Submit([&] { ++loose; });
    }
    EXPECT_EQ(meshing.Busy(), 5u);
    // Three tasks in each of five rounds; the gate task is running, so it is not counted.
    EXPECT_EQ(pool.QueuedCount(), 15u);

    meshing.CancelAndWait();
    EXPECT_EQ(meshing.Busy(), 0u);
    EXPECT_EQ(streaming.Busy(), 5u);
    EXPECT_EQ(pool.QueuedCount(), 10u);

    isGateOpen = true;
    while (pool.RunOne()) {
    }
    // The loose tasks belong to no group, so only their own counter tells when they are done.
    while (streaming.Busy() != 0 || loose.load() != 5)
        std::this_thread::yield();
    EXPECT_EQ(meshed.load(), 0);
    EXPECT_EQ(streamed.load(), 5);
}

TEST(WorkerPoolTest, AGroupGoingAwayWaitsForItsRunningTask) {
    WorkerPool pool(1);
    std::atomic<bool> isRunning{false};
    std::atomic<bool> isFinished{false};
    {
        WorkerPool::Group group(pool);
        group.Submit([&] {
            isRunning = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            isFinished = true;
        });
        while (!isRunning.load())
            std::this_thread::yield();
        EXPECT_EQ(group.Busy(), 1u) << "a running task still counts";
    }
    EXPECT_TRUE(isFinished.load()) << "the group's owner may free what the task used";
}

} // namespace
} // namespace hm
