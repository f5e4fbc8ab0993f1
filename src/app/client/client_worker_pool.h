// ClientWorkerPool: a few threads that run the client's pure jobs (chunk generation, meshing)
// off the main thread. Jobs hand their results back through a queue the main thread drains.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hm {

class ClientWorkerPool {
public:
    // 0 threads picks the machine's cores minus one for the main thread (at least one).
    explicit ClientWorkerPool(unsigned threads = 0);
    ~ClientWorkerPool();
    ClientWorkerPool(const ClientWorkerPool&) = delete;
    ClientWorkerPool& operator=(const ClientWorkerPool&) = delete;

    void Submit(std::function<void()> job);
    // Jobs waiting or running.
    std::size_t Busy() const;
    unsigned ThreadCount() const { return static_cast<unsigned>(_threads.size()); }
    // Drops jobs not started yet and waits for the running ones.
    void CancelAndWait();

private:
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    std::size_t _running = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

// Results made on workers, collected on the main thread.
template <class T>
class ResultQueue {
public:
    void Push(T value) {
        std::lock_guard lock(_mutex);
        _items.push_back(std::move(value));
    }
    // Up to `max` results, oldest first.
    std::vector<T> Take(std::size_t max) {
        std::lock_guard lock(_mutex);
        const std::size_t n = std::min(max, _items.size());
        std::vector<T> out;
        out.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            out.push_back(std::move(_items.front()));
            _items.pop_front();
        }
        return out;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _items.clear();
    }

private:
    std::mutex _mutex;
    std::deque<T> _items;
};

} // namespace hm
