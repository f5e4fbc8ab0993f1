// ChunkMap: open-addressing hash table from chunk coordinates to chunks (not owned).
//
// Linear probing over a power-of-two table, kept at most half full, with backward-shift
// deletion so no tombstones slow later lookups. A one-entry cache of the last hit makes the
// common case (many reads in one chunk) a single comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/voxel/types/voxel_coords.h"

namespace hm {
class WorldChunk;
}

namespace hm::detail {

class ChunkMap {
public:
    ChunkMap() { _slots.resize(64); }

    WorldChunk* Find(const ChunkCoord& key) const {
        if (_cacheValue != nullptr && _cacheKey == key)
            return _cacheValue;
        std::size_t i = Home(key);
        for (;;) {
            const Slot& slot = _slots[i];
            if (slot.value == nullptr)
                return nullptr;
            if (slot.key == key) {
                _cacheKey = key;
                _cacheValue = slot.value;
                return slot.value;
            }
            i = (i + 1) & Mask();
        }
    }

    // Replaces an existing entry of the same key.
    void Insert(const ChunkCoord& key, WorldChunk* value) {
        if ((_count + 1) * 2 > _slots.size())
            Grow();
        std::size_t i = Home(key);
        while (_slots[i].value != nullptr && !(_slots[i].key == key))
            i = (i + 1) & Mask();
        if (_slots[i].value == nullptr)
            ++_count;
        _slots[i] = {key, value};
        _cacheValue = nullptr;
    }

    bool Erase(const ChunkCoord& key) {
        std::size_t i = Home(key);
        for (;;) {
            if (_slots[i].value == nullptr)
                return false;
            if (_slots[i].key == key)
                break;
            i = (i + 1) & Mask();
        }
        // Shift later members of the probe run back so every key stays reachable from home.
        std::size_t hole = i;
        std::size_t j = i;
        for (;;) {
            j = (j + 1) & Mask();
            if (_slots[j].value == nullptr)
                break;
            const std::size_t home = Home(_slots[j].key);
            const bool movable =
                hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
            if (movable) {
                _slots[hole] = _slots[j];
                hole = j;
            }
        }
        _slots[hole] = {};
        --_count;
        _cacheValue = nullptr;
        return true;
    }

    void Clear() {
        for (Slot& slot : _slots)
            slot = {};
        _count = 0;
        _cacheValue = nullptr;
    }

    std::size_t Size() const { return _count; }

private:
    struct Slot {
        ChunkCoord key;
        WorldChunk* value = nullptr;
    };

    std::size_t Mask() const { return _slots.size() - 1; }
    std::size_t Home(const ChunkCoord& key) const { return ChunkCoordHash{}(key)&Mask(); }

    void Grow() {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(old.size() * 2, Slot{});
        _count = 0;
        for (const Slot& slot : old) {
            if (slot.value != nullptr)
                Insert(slot.key, slot.value);
        }
    }

    std::vector<Slot> _slots;
    std::size_t _count = 0;
    // The cache is a lookup shortcut, not state: const reads may refresh it.
    mutable ChunkCoord _cacheKey;
    mutable WorldChunk* _cacheValue = nullptr;
};

} // namespace hm::detail
