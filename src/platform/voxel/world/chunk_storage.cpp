// ChunkStorage: splitting records into planes, joining them back, and the shared uniform planes.
#include "platform/voxel/world/chunk_storage.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace hm {

namespace {

// One read-only plane per byte value, made on first use and kept for the run: at most 1 MiB,
// and in practice a handful (zero, full sunlight, a kind of rock). Chunks are built on the main
// thread of several worlds and in tests on other threads, so making one is locked; reading one
// needs no lock since it never changes after it is published.
const std::uint8_t* UniformPlane(std::uint8_t value) {
    struct alignas(64) Buffer {
        std::uint8_t Bytes[CHUNK_VOLUME];
    };
    static std::array<std::atomic<const Buffer*>, 256> planes{};
    static std::mutex mutex;
    std::atomic<const Buffer*>& slot = planes[value];
    if (const Buffer* made = slot.load(std::memory_order_acquire))
        return made->Bytes;
    const std::lock_guard lock(mutex);
    if (const Buffer* made = slot.load(std::memory_order_relaxed))
        return made->Bytes;
    auto* buffer = new Buffer;
    std::memset(buffer->Bytes, value, CHUNK_VOLUME);
    slot.store(buffer, std::memory_order_release);
    return buffer->Bytes;
}

bool IsUniform(const std::uint8_t* bytes) {
    // Every byte equals the next exactly when the plane equals itself shifted by one.
    return std::memcmp(bytes, bytes + 1, CHUNK_VOLUME - 1) == 0;
}

} // namespace

ChunkStorage::ChunkStorage() {
    _read.fill(UniformPlane(0));
}

ChunkStorage::ChunkStorage(const ChunkVoxels& voxels) : ChunkStorage() {
    Assign(voxels);
}

ChunkStorage::~ChunkStorage() = default;

std::uint8_t* ChunkStorage::Own(int plane) {
    auto buffer = std::make_unique<PlaneBuffer>();
    std::memcpy(buffer->Bytes, _read[plane], CHUNK_VOLUME);
    _own[plane] = std::move(buffer);
    _read[plane] = _own[plane]->Bytes;
    return _own[plane]->Bytes;
}

void ChunkStorage::Set(int index, const Voxel& v) {
    SetKind(index, v.Kind);
    SetByte(VoxelPlane::Flags, index, v.Flags);
    SetByte(VoxelPlane::Light, index, v.Light);
    SetByte(VoxelPlane::Water, index, v.Water);
    SetByte(VoxelPlane::Damage, index, v.Damage);
}

void ChunkStorage::CopyTo(ChunkVoxels& voxels) const {
    Read(0, CHUNK_VOLUME, voxels.Voxels.data());
}

namespace {

// Byte `plane` of a record, in the order of VoxelPlane.
std::uint8_t ByteOf(const Voxel& v, int plane) {
    switch (plane) {
    case 0:
        return static_cast<std::uint8_t>(v.Kind & 0xFF);
    case 1:
        return static_cast<std::uint8_t>(v.Kind >> 8);
    case 2:
        return v.Flags;
    case 3:
        return v.Light;
    case 4:
        return v.Water;
    default:
        return v.Damage;
    }
}

} // namespace

void ChunkStorage::Assign(const ChunkVoxels& voxels) {
    // One plane at a time, checked before it is copied, so a uniform plane is never allocated
    // only to be freed again, and no 24 KiB scratch sits on the stack.
    for (int p = 0; p < VOXEL_PLANE_COUNT; ++p) {
        const std::uint8_t first = ByteOf(voxels.Voxels[0], p);
        int differs = 1;
        while (differs < CHUNK_VOLUME &&
               ByteOf(voxels.Voxels[static_cast<std::size_t>(differs)], p) == first)
            ++differs;
        if (differs == CHUNK_VOLUME) {
            _own[p].reset();
            _read[p] = UniformPlane(first);
            continue;
        }
        if (!_own[p])
            _own[p] = std::make_unique<PlaneBuffer>();
        std::uint8_t* bytes = _own[p]->Bytes;
        for (int i = 0; i < CHUNK_VOLUME; ++i)
            bytes[i] = ByteOf(voxels.Voxels[static_cast<std::size_t>(i)], p);
        _read[p] = bytes;
    }
}

void ChunkStorage::Clear() {
    for (auto& own : _own)
        own.reset();
    _read.fill(UniformPlane(0));
}

bool ChunkStorage::ShareUniformPlanes() {
    for (int p = 0; p < VOXEL_PLANE_COUNT; ++p) {
        if (_own[p] && IsUniform(_own[p]->Bytes)) {
            _read[p] = UniformPlane(_own[p]->Bytes[0]);
            _own[p].reset();
        }
    }
    return IsShared();
}

bool ChunkStorage::IsShared() const {
    for (const auto& own : _own)
        if (own)
            return false;
    return true;
}

std::size_t ChunkStorage::OwnedBytes() const {
    std::size_t bytes = 0;
    for (const auto& own : _own)
        bytes += own ? sizeof(PlaneBuffer) : 0;
    return bytes;
}

} // namespace hm
