// WorkerPool: threads taking tasks from one queue, and the groups that count and cancel theirs.
#include "platform/engine/worker_pool.h"

#include <system_error>

namespace hm {

std::size_t WorkerPool::DefaultThreadCount() {
    // The count may be reported as 0 when it is unknown, and subtracting from that unsigned 0
    // would wrap. 0 and 1 therefore both give one thread, while 8 gives 7.
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 1 ? hardware - 1 : 1;
}

WorkerPool::WorkerPool(std::size_t threadCount) {
    const std::size_t count =
        std::max<std::size_t>(1, threadCount == 0 ? DefaultThreadCount() : threadCount);
    _threads.reserve(count);
    try {
        // Workers start running while the constructor is still in this loop. That works because
        // _threads is declared last, so the mutex, conditions and queue they use already exist.
        for (std::size_t i = 0; i < count; ++i)
            _threads.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error&) {
        // A platform without threads (a browser build without them): the pool keeps what it
        // got, possibly none, and its users run the tasks themselves through RunOne.
    }
}

WorkerPool::~WorkerPool() {
    {
        // Setting the flag under the mutex keeps a worker from testing it, missing the change and
        // then sleeping through the notification.
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    for (std::thread& thread : _threads)
        thread.join();
}

void WorkerPool::Push(Task task, std::uint32_t group) {
    {
        const std::lock_guard lock(_mutex);
        _queue.push_back({std::move(task), group});
        // Counted under the same lock as the push, so no worker can take the entry and lower
        // Queued before it was raised.
        if (GroupCount* count = CountOf(group))
            ++count->Queued;
    }
    _wake.notify_one();
}

// The caller must hold _mutex. The pointer goes into _groups, so it must not be kept across an
// unlock, when adding or removing a group may move the counts.
WorkerPool::GroupCount* WorkerPool::CountOf(std::uint32_t group) {
    if (group == NO_GROUP)
        return nullptr;
    for (GroupCount& count : _groups)
        if (count.Group == group)
            return &count;
    return nullptr;
}

bool WorkerPool::TakeLocked(Entry& entry) {
    if (_queue.empty())
        return false;
    entry = std::move(_queue.front());
    _queue.pop_front();
    // Both counts change in one locked step, so Busy never sees a taken task as neither queued nor
    // running.
    if (GroupCount* count = CountOf(entry.Group)) {
        --count->Queued;
        ++count->Running;
    }
    return true;
}

// Called without the mutex, so a task may itself submit work to the pool.
void WorkerPool::Run(Entry& entry) {
    entry.Work();
    // The task's captures go before the group hears it finished: they may point at its owner.
    entry.Work = nullptr;
    if (entry.Group == NO_GROUP)
        return;
    {
        const std::lock_guard lock(_mutex);
        if (GroupCount* count = CountOf(entry.Group))
            --count->Running;
    }
    // Waiters of every group share this condition, so all are woken and each checks its own count.
    _groupIdle.notify_all();
}

bool WorkerPool::RunOne() {
    Entry entry;
    {
        const std::lock_guard lock(_mutex);
        if (!TakeLocked(entry))
            return false;
    }
    Run(entry);
    return true;
}

std::size_t WorkerPool::QueuedCount() const {
    const std::lock_guard lock(_mutex);
    return _queue.size();
}

void WorkerPool::WorkerLoop() {
    for (;;) {
        Entry entry;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping)
                return;
            // The result needs no check: the wait ended with the queue non-empty and the lock is
            // still held.
            TakeLocked(entry);
        }
        Run(entry);
    }
}

std::uint32_t WorkerPool::AddGroup() {
    const std::lock_guard lock(_mutex);
    // Past the largest 32-bit id the counter wraps to 0, which means no group, so it steps on to
    // 1.
    if (++_lastGroup == NO_GROUP)
        ++_lastGroup;
    _groups.push_back({_lastGroup});
    return _lastGroup;
}

void WorkerPool::RemoveGroup(std::uint32_t group) {
    const std::lock_guard lock(_mutex);
    std::erase_if(_groups, [group](const GroupCount& count) { return count.Group == group; });
}

WorkerPool::Group::Group(WorkerPool& pool) : _pool(&pool), _id(pool.AddGroup()) {}

WorkerPool::Group::~Group() {
    CancelAndWait();
    _pool->RemoveGroup(_id);
}

void WorkerPool::Group::Submit(Task task) {
    _pool->Push(std::move(task), _id);
}

std::size_t WorkerPool::Group::Busy() const {
    const std::lock_guard lock(_pool->_mutex);
    const GroupCount* count = _pool->CountOf(_id);
    return count != nullptr ? count->Queued + count->Running : 0;
}

// Must not be called from one of the group's own tasks, whose Running count would never reach 0
// while it waits.
void WorkerPool::Group::CancelAndWait() {
    std::unique_lock lock(_pool->_mutex);
    std::erase_if(_pool->_queue, [this](const Entry& entry) { return entry.Group == _id; });
    GroupCount* count = _pool->CountOf(_id);
    if (count == nullptr)
        return;
    // Erased entries never pass through TakeLocked, so their count is dropped here: with 5 queued
    // and 2 running, Busy falls from 7 to 2.
    count->Queued = 0;
    // Looked up again on every wake: another group coming or going moves the counts.
    _pool->_groupIdle.wait(lock, [this] {
        const GroupCount* current = _pool->CountOf(_id);
        return current == nullptr || current->Running == 0;
    });
}

} // namespace hm
