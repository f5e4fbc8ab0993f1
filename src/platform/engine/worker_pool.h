// WorkerPool: the process's one set of worker threads, shared by chunk streaming and meshing,
// for tasks that are pure functions of their inputs. Results go back to the main thread through
// the tasks' own data; nothing the game sees changes on a worker.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace hm {

class WorkerPool {
public:
    using Task = std::function<void()>;

    // Tasks of one user of the pool, counted and cancelled together without touching the
    // others' (the mesher drops its queue when the world goes; streaming goes on).
    class Group {
    public:
        explicit Group(WorkerPool& pool);
        // Cancels what is queued and waits for what runs: a task may use its owner's data.
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

        void Submit(Task task);
        // Tasks of the group queued or running.
        std::size_t Busy() const;
        // Drops the group's queued tasks and waits for its running ones.
        void CancelAndWait();
        std::size_t ThreadCount() const { return _pool->ThreadCount(); }
        WorkerPool& Pool() const { return *_pool; }

    private:
        WorkerPool* _pool;
        std::uint32_t _id;
    };

    // 0 threads: one per hardware thread but the caller's. At least one thread is asked for;
    // where the platform gives none, ThreadCount() is 0 and only RunOne runs tasks.
    explicit WorkerPool(std::size_t threadCount = 0);
    // Tasks not yet started are dropped; running ones finish first.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::size_t ThreadCount() const { return _threads.size(); }
    // A task of no group: it cannot be cancelled.
    void Submit(Task task) { Push(std::move(task), NO_GROUP); }
    // Runs one queued task (of any group) on the calling thread, so a waiting caller helps;
    // false when the queue was empty.
    bool RunOne();
    // Queued tasks not yet taken by a thread.
    std::size_t QueuedCount() const;

    static std::size_t DefaultThreadCount();

private:
    static constexpr std::uint32_t NO_GROUP = 0;

    struct Entry {
        Task Work;
        std::uint32_t Group = NO_GROUP;
    };
    struct GroupCount {
        std::uint32_t Group;
        std::size_t Queued = 0;
        std::size_t Running = 0;
    };

    void Push(Task task, std::uint32_t group);
    // Takes the front entry under the lock and marks its group running.
    bool TakeLocked(Entry& entry);
    void Run(Entry& entry);
    void WorkerLoop();
    std::uint32_t AddGroup();
    void RemoveGroup(std::uint32_t group);
    GroupCount* CountOf(std::uint32_t group);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _groupIdle;
    std::deque<Entry> _queue;
    std::vector<GroupCount> _groups; // a few live groups
    std::uint32_t _lastGroup = NO_GROUP;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace hm
