// WorkerPool: threads taking tasks from one queue.
#include "platform/voxel/world/worker_pool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace hm {

// Leaves one hardware thread for the caller: 8 gives 7. hardware_concurrency may return 0 when the
// number is unknown, and that gives 1.
std::size_t WorkerPool::DefaultThreadCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 1 ? hardware - 1 : 1;
}

WorkerPool::WorkerPool(std::size_t threadCount) {
    const std::size_t count =
        std::max<std::size_t>(1, threadCount == 0 ? DefaultThreadCount() : threadCount);
    _threads.reserve(count);
    try {
        for (std::size_t i = 0; i < count; ++i)
            _threads.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error&) {
        // A platform without threads (a browser build without them): the pool keeps what it
        // got, possibly none, and its users run the tasks themselves through RunOne.
    }
}

WorkerPool::~WorkerPool() {
    {
        // The flag is set under the mutex, so a worker between testing its condition and going to
        // sleep cannot miss the wake-up.
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
}

void WorkerPool::Submit(Task task) {
    {
        const std::lock_guard lock(_mutex);
        _queue.push_back(std::move(task));
    }
    _wake.notify_one();
}

bool WorkerPool::TakeTask(Task& task) {
    const std::lock_guard lock(_mutex);
    if (_queue.empty())
        return false;
    task = std::move(_queue.front());
    _queue.pop_front();
    return true;
}

// The task runs after TakeTask has released the lock, so it may itself call Submit.
bool WorkerPool::RunOne() {
    Task task;
    if (!TakeTask(task))
        return false;
    task();
    return true;
}

std::size_t WorkerPool::QueuedCount() const {
    const std::lock_guard lock(_mutex);
    return _queue.size();
}

void WorkerPool::WorkerLoop() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(_mutex);
            // The condition is tested again after each wake-up, which covers spurious ones and
            // tasks that RunOne took first.
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping)
                return;
            task = std::move(_queue.front());
            _queue.pop_front();
        }
        // Runs outside the lock so that tasks overlap. An exception leaving a task here would end
        // the program, so tasks must handle their own.
        task();
    }
}

} // namespace hm
