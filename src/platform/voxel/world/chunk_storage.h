// ChunkStorage: the voxel slots of a loaded chunk kept as one byte plane per field, so a scan of
// the kinds reads 8 KiB instead of 24 and a field every slot agrees on costs no memory at all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/voxel/types/chunk_voxels.h"
#include "platform/voxel/types/voxel.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

// The planes, one per byte of Voxel. A kind is split in two so that the high plane of a chunk
// whose kinds all lie below 256 (every chunk of the shipped catalogue) is the shared zero plane.
enum class VoxelPlane : std::uint8_t { KindLow, KindHigh, Flags, Light, Water, Damage };
constexpr int VOXEL_PLANE_COUNT = 6;

class ChunkStorage {
public:
    // Every slot the empty, dark voxel; nothing of its own.
    ChunkStorage();
    explicit ChunkStorage(const ChunkVoxels& voxels);
    ChunkStorage(const ChunkStorage&) = delete;
    ChunkStorage& operator=(const ChunkStorage&) = delete;
    ChunkStorage(ChunkStorage&&) noexcept = default;
    ChunkStorage& operator=(ChunkStorage&&) noexcept = default;
    ~ChunkStorage();

    // Six independent loads: in a chunk just read from, about what one record cost; scattered
    // reads touch up to six cache lines where a record touched one. Copying the result into
    // memory can stall (the compiler assembles it on the stack in other pieces than it copies
    // it in); Read and ReadOne write records straight into their place instead.
    Voxel Get(int index) const {
        Voxel v;
        v.Kind = Kind(index);
        v.Flags = _read[2][index];
        v.Light = _read[3][index];
        v.Water = _read[4][index];
        v.Damage = _read[5][index];
        return v;
    }
    std::uint16_t Kind(int index) const {
        return static_cast<std::uint16_t>(_read[0][index] | (_read[1][index] << 8));
    }
    std::uint8_t Byte(VoxelPlane plane, int index) const {
        return _read[static_cast<int>(plane)][index];
    }
    // The plane's 4,096 bytes in slot order; valid until the storage is next changed (a write
    // may swap a shared plane for a copy, sharing may swap it back).
    const std::uint8_t* Plane(VoxelPlane plane) const { return _read[static_cast<int>(plane)]; }
    bool IsPlaneShared(VoxelPlane plane) const { return !_own[static_cast<int>(plane)]; }

    // Writing a value a shared plane already holds changes nothing and keeps it shared.
    void SetByte(VoxelPlane plane, int index, std::uint8_t value) {
        const int p = static_cast<int>(plane);
        if (_own[p])
            _own[p]->Bytes[index] = value;
        else if (_read[p][0] != value)
            Own(p)[index] = value;
    }
    void SetKind(int index, std::uint16_t kind) {
        SetByte(VoxelPlane::KindLow, index, static_cast<std::uint8_t>(kind & 0xFF));
        SetByte(VoxelPlane::KindHigh, index, static_cast<std::uint8_t>(kind >> 8));
    }
    void Set(int index, const Voxel& v);

    // `count` slots from `first` on, as six-byte records; sixteen at a time in vector registers
    // where the target has them. The mesher copies chunks through this, rows and single slots.
    void Read(int first, int count, Voxel* out) const;
    // One slot written straight into `out`, as two integers in the pieces it is copied in.
    void ReadOne(int index, Voxel* out) const {
        const std::uint32_t head = static_cast<std::uint32_t>(_read[0][index]) |
                                   static_cast<std::uint32_t>(_read[1][index]) << 8 |
                                   static_cast<std::uint32_t>(_read[2][index]) << 16 |
                                   static_cast<std::uint32_t>(_read[3][index]) << 24;
        const auto tail = static_cast<std::uint16_t>(_read[4][index] | _read[5][index] << 8);
        auto* to = reinterpret_cast<unsigned char*>(out);
        std::memcpy(to, &head, sizeof(head));
        std::memcpy(to + sizeof(head), &tail, sizeof(tail));
    }
    void CopyTo(ChunkVoxels& voxels) const;
    // Replaces every slot; uniform planes are shared at once.
    void Assign(const ChunkVoxels& voxels);
    void Clear();

    // Lets go of every owned plane whose slots all hold one value; true when nothing of its own
    // is left.
    bool ShareUniformPlanes();
    bool IsShared() const;
    std::size_t OwnedBytes() const;

private:
    struct alignas(64) PlaneBuffer {
        std::uint8_t Bytes[CHUNK_VOLUME];
    };

    std::uint8_t* Own(int plane);

    // What each plane reads: its own buffer or the shared one of its value.
    std::array<const std::uint8_t*, VOXEL_PLANE_COUNT> _read{};
    std::array<std::unique_ptr<PlaneBuffer>, VOXEL_PLANE_COUNT> _own;
};

} // namespace hm
