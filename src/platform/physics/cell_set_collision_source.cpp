// CellSetCollisionSource: the hash set of solid cells.
#include "platform/physics/cell_set_collision_source.h"

namespace hm {

namespace {
// Stores solid cells as packed 64-bit keys in a hash table whose size is a power of two. SetSolid
// and IsSolid pack the cell with Key and let Probe find its slot. No slots exist until the first
// insertion, so callers rule out an empty table before probing. Growth is driven by _used, which
// includes tombstones, so an EMPTY slot is left to end every probe.
constexpr std::uint64_t COORD_BIAS = 1u << 20;
constexpr std::uint64_t COORD_MASK = (1u << 21) - 1;

std::size_t Hash(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return static_cast<std::size_t>(key);
}
} // namespace

// 21 bits per axis (about a million cells each way) plus a set top bit, so no key is 0 or 1.
std::uint64_t CellSetCollisionSource::Key(int x, int y, int z) {
    const auto pack = [](int v) {
        // The bias makes negative coordinates positive: -1 packs to 1048575 and 0 to 1048576.
        // Cells have distinct keys only while each coordinate lies in -1048576 to 1048575; beyond
        // that the mask wraps them.
        return (static_cast<std::uint64_t>(static_cast<std::int64_t>(v)) + COORD_BIAS) & COORD_MASK;
    };
    return (1ull << 63) | (pack(x) << 42) | (pack(y) << 21) | pack(z);
}

std::size_t CellSetCollisionSource::Probe(std::uint64_t key) const {
    // The mask replaces a modulo only because sizes start at 64 and double.
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = Hash(key) & mask;
    std::size_t firstFree = SIZE_MAX;
    while (_slots[i] != EMPTY) {
        if (_slots[i] == key)
            return i;
        if (_slots[i] == TOMBSTONE && firstFree == SIZE_MAX)
            firstFree = i;
        i = (i + 1) & mask;
    }
    // A tombstone is offered for reuse only once an EMPTY slot has proved the key absent;
    // returning it earlier could store a key twice.
    return firstFree != SIZE_MAX ? firstFree : i;
}

bool CellSetCollisionSource::IsSolid(int x, int y, int z) const {
    if (_count == 0)
        return false;
    const std::uint64_t key = Key(x, y, z);
    return _slots[Probe(key)] == key;
}

void CellSetCollisionSource::Grow() {
    std::vector<std::uint64_t> old;
    old.swap(_slots);
    _slots.assign(old.empty() ? 64 : old.size() * 2, EMPTY);
    // Rehashing leaves the tombstones behind, so only live keys count as used.
    _used = _count;
    for (std::uint64_t key : old) {
        if (key != EMPTY && key != TOMBSTONE)
            _slots[Probe(key)] = key;
    }
}

void CellSetCollisionSource::SetSolid(IVec3 cell, bool solid) {
    const std::uint64_t key = Key(cell.x, cell.y, cell.z);
    if (solid) {
        // Growth comes before the insertion would pass three quarters full: with 64 slots and 48
        // used, 49 * 4 = 196 exceeds 192. With no slots, 4 exceeds 0, which makes the first
        // allocation.
        if ((_used + 1) * 4 > _slots.size() * 3)
            Grow();
        const std::size_t i = Probe(key);
        if (_slots[i] == key)
            return;
        // A reused tombstone is already in _used.
        if (_slots[i] == EMPTY)
            ++_used;
        _slots[i] = key;
        ++_count;
        return;
    }
    if (_count == 0)
        return;
    const std::size_t i = Probe(key);
    if (_slots[i] == key) {
        // _used stays as it is, because the tombstone still lengthens probes.
        _slots[i] = TOMBSTONE;
        --_count;
    }
}

void CellSetCollisionSource::FillBox(IVec3 min, IVec3 maxExclusive, bool solid) {
    for (int y = min.y; y < maxExclusive.y; ++y) {
        for (int z = min.z; z < maxExclusive.z; ++z) {
            for (int x = min.x; x < maxExclusive.x; ++x)
                SetSolid({x, y, z}, solid);
        }
    }
}

void CellSetCollisionSource::Clear() {
    _slots.clear();
    _count = 0;
    _used = 0;
}

} // namespace hm
