// BoxNavSource: dense cell storage and the fast bulk read.
#include "platform/nav/box_nav_source.h"

#include <algorithm>

namespace hm {

// Holds one byte per cell of a fixed box, with solid and liquid as separate bits so that changing
// one leaves the other. Cell coordinates become an index relative to the box's minimum, and -1
// outside it makes reads answer open and dry and writes do nothing. A negative size is raised to
// zero, and _size must stay declared before _cells, whose length is computed from it.
BoxNavSource::BoxNavSource(const IVec3& min, const IVec3& size)
    : _min(min), _size(glm::max(size, IVec3(0))),
      _cells(static_cast<std::size_t>(_size.x) * _size.y * _size.z, 0) {}

int BoxNavSource::IndexOf(int x, int y, int z) const {
    x -= _min.x;
    y -= _min.y;
    z -= _min.z;
    if (x < 0 || y < 0 || z < 0 || x >= _size.x || y >= _size.y || z >= _size.z)
        return -1;
    // x runs fastest, then z, then y: in a box of size (4, 2, 3), offset (1, 1, 2) gives 1 + 4 *
    // (2 + 3 * 1) = 21.
    return x + _size.x * (z + _size.z * y);
}

bool BoxNavSource::IsSolid(int x, int y, int z) const {
    const int i = IndexOf(x, y, z);
    return i >= 0 && (_cells[static_cast<std::size_t>(i)] & SOLID) != 0;
}

bool BoxNavSource::IsLiquid(int x, int y, int z) const {
    const int i = IndexOf(x, y, z);
    return i >= 0 && (_cells[static_cast<std::size_t>(i)] & LIQUID) != 0;
}

void BoxNavSource::ReadSolid(const IVec3& min, const IVec3& size, std::uint8_t* out) const {
    std::size_t o = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int z = 0; z < size.z; ++z) {
            const int row = IndexOf(min.x, min.y + y, min.z + z);
            // When both ends of the row lie in the box its cells are contiguous and are read
            // directly; otherwise each cell is checked.
            const bool isRowInside = row >= 0 && min.x + size.x <= _min.x + _size.x;
            for (int x = 0; x < size.x; ++x, ++o) {
                if (isRowInside)
                    out[o] = _cells[static_cast<std::size_t>(row + x)] & SOLID;
                else
                    out[o] = IsSolid(min.x + x, min.y + y, min.z + z) ? 1 : 0;
            }
        }
    }
}

void BoxNavSource::SetSolid(const IVec3& cell, bool solid) {
    const int i = IndexOf(cell.x, cell.y, cell.z);
    if (i < 0)
        return;
    std::uint8_t& c = _cells[static_cast<std::size_t>(i)];
    c = solid ? (c | SOLID) : (c & ~SOLID);
}

void BoxNavSource::SetLiquid(const IVec3& cell, bool liquid) {
    const int i = IndexOf(cell.x, cell.y, cell.z);
    if (i < 0)
        return;
    std::uint8_t& c = _cells[static_cast<std::size_t>(i)];
    c = liquid ? (c | LIQUID) : (c & ~LIQUID);
}

void BoxNavSource::FillBox(const IVec3& min, const IVec3& maxExclusive, bool solid) {
    // Clipped to the box first; an empty or inverted range runs no loop.
    const IVec3 lo = glm::max(min, _min);
    const IVec3 hi = glm::min(maxExclusive, _min + _size);
    for (int y = lo.y; y < hi.y; ++y)
        for (int z = lo.z; z < hi.z; ++z)
            for (int x = lo.x; x < hi.x; ++x)
                SetSolid({x, y, z}, solid);
}

// Also clears cells at or above `height`, so a column can be lowered.
void BoxNavSource::SetColumnHeight(int x, int z, int height) {
    for (int y = _min.y; y < _min.y + _size.y; ++y)
        SetSolid({x, y, z}, y < height);
}

} // namespace hm
