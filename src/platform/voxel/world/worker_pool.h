// WorkerPool: a fixed set of threads that run queued tasks, for work that is a pure function of
// its inputs (chunk generation). Results go back to the main thread through the tasks' own data.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hm {

class WorkerPool {
public:
    using Task = std::function<void()>;

    // 0 threads: one per hardware thread but the caller's. At least one thread is asked for;
    // where the platform gives none, ThreadCount() is 0 and only RunOne runs tasks.
    explicit WorkerPool(std::size_t threadCount = 0);
    // Tasks not yet started are dropped; running ones finish first.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::size_t ThreadCount() const { return _threads.size(); }
    void Submit(Task task);
    // Runs one queued task on the calling thread, so a waiting caller helps; false when the
    // queue was empty.
    bool RunOne();
    // Queued tasks not yet taken by a thread.
    std::size_t QueuedCount() const;

    static std::size_t DefaultThreadCount();

private:
    void WorkerLoop();
    bool TakeTask(Task& task);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Task> _queue;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace hm
