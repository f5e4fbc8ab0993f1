// The worker threads and their job queue.
#include "app/client/client_worker_pool.h"

#include <algorithm>

namespace hm {

ClientWorkerPool::ClientWorkerPool(unsigned threads) {
    if (threads == 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        // Eight cores give seven workers. hardware_concurrency may return 0 when the count is
        // unknown, which gives one.
        threads = std::max(1u, cores > 1 ? cores - 1 : 1u);
    }
    for (unsigned i = 0; i < threads; ++i)
        _threads.emplace_back([this] { Run(); });
}

ClientWorkerPool::~ClientWorkerPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    for (std::thread& t : _threads)
        t.join();
}

void ClientWorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

std::size_t ClientWorkerPool::Busy() const {
    std::lock_guard lock(_mutex);
    return _jobs.size() + _running;
}

void ClientWorkerPool::CancelAndWait() {
    std::unique_lock lock(_mutex);
    _jobs.clear();
    // The wait releases the mutex, so running jobs can finish and lower _running. Jobs submitted
    // meanwhile are not dropped.
    _idle.wait(lock, [this] { return _running == 0; });
}

void ClientWorkerPool::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_stopping)
            return;
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        // Counted under the same lock that removed the job, so Busy and CancelAndWait cannot miss
        // it between queue and run. The lock is released for the job itself, which lets other
        // workers run and lets jobs call Submit.
        ++_running;
        lock.unlock();
        job();
        lock.lock();
        --_running;
        if (_running == 0)
            _idle.notify_all();
    }
}

} // namespace hm
