// WorldChunk: construction and the buffer hand-over.
#include "platform/voxel/world/world_chunk.h"

#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace hm {

namespace {

// The uniform buffers, one per record, kept for the run: a world has only a handful of
// distinct ones (sunlit air, dark rock, a sea). Chunks of several worlds may be made on
// different threads, so the list is locked; reading a buffer needs no lock, it never changes.
constexpr std::size_t MAX_SHARED = 64;

const ChunkVoxels* SharedUniform(const Voxel& record) {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<ChunkVoxels>> buffers;
    const std::lock_guard lock(mutex);
    for (const auto& buffer : buffers)
        if (buffer->Voxels[0] == record)
            return buffer.get();
    if (buffers.size() >= MAX_SHARED)
        return nullptr;
    auto buffer = std::make_unique<ChunkVoxels>();
    buffer->Voxels.fill(record);
    buffers.push_back(std::move(buffer));
    return buffers.back().get();
}

} // namespace

WorldChunk::WorldChunk(ChunkCoord coord) : WorldChunk(coord, std::make_unique<ChunkVoxels>()) {}

WorldChunk::WorldChunk(ChunkCoord coord, std::unique_ptr<ChunkVoxels> voxels)
    : _coord(coord), _voxels(voxels ? std::move(voxels) : std::make_unique<ChunkVoxels>()) {
    View(*_voxels);
}

void WorldChunk::View(const ChunkVoxels& voxels) {
    _view = &voxels;
    _data = const_cast<Voxel*>(voxels.Voxels.data());
}

void WorldChunk::OwnVoxels() {
    _voxels = std::make_unique<ChunkVoxels>(*_view);
    View(*_voxels);
}

bool WorldChunk::ShareIfUniform() {
    if (_voxels == nullptr)
        return true;
    const auto* bytes = reinterpret_cast<const unsigned char*>(_data);
    // Every record equals the next one exactly when the buffer equals itself one record on.
    if (std::memcmp(bytes, bytes + sizeof(Voxel), (CHUNK_VOLUME - 1) * sizeof(Voxel)) != 0)
        return false;
    const ChunkVoxels* shared = SharedUniform(_data[0]);
    if (shared == nullptr)
        return false;
    View(*shared);
    _voxels.reset();
    return true;
}

WorldChunk::~WorldChunk() = default;

DVec3 WorldChunk::Origin() const {
    const IVec3 o = ChunkOriginVoxel(_coord);
    return {static_cast<double>(o.x), static_cast<double>(o.y), static_cast<double>(o.z)};
}

DVec3 WorldChunk::Position() const {
    return Origin() + DVec3(CHUNK_SIZE / 2.0);
}

void WorldChunk::AdoptVoxels(std::unique_ptr<ChunkVoxels> voxels) {
    _voxels = voxels ? std::move(voxels) : std::make_unique<ChunkVoxels>();
    View(*_voxels);
    IsDirty = true;
}

std::unique_ptr<ChunkVoxels> WorldChunk::ReleaseVoxels() {
    if (_voxels == nullptr)
        OwnVoxels();
    auto released = std::move(_voxels);
    _voxels = std::make_unique<ChunkVoxels>();
    View(*_voxels);
    IsDirty = true;
    return released;
}

} // namespace hm
