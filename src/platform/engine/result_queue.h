// ResultQueue: what worker tasks made, handed to the main thread, which takes it in order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace hm {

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
