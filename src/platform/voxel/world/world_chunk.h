// WorldChunk: one 16x16x16 block of the world as the main thread sees it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/voxel/types/chunk_voxels.h"
#include "platform/voxel/types/light_source.h"
#include "platform/voxel/types/voxel.h"
#include "platform/voxel/types/voxel_coords.h"
#include "platform/voxel/world/chunk_storage.h"
#include "platform/voxel/world/wall_object.h"

namespace hm {

// Faces in the order the neighbour table uses.
enum class ChunkFace : std::uint8_t { NegX = 0, PosX = 1, NegY = 2, PosY = 3, NegZ = 4, PosZ = 5 };
constexpr int CHUNK_FACE_COUNT = 6;

// An Object, so game code may hold a Ref<WorldChunk> that reads empty once the chunk is
// unloaded. Created and destroyed on the main thread only; generation fills ChunkVoxels, which
// the chunk splits into its planes.
class WorldChunk : public Object {
public:
    explicit WorldChunk(ChunkCoord coord);
    WorldChunk(ChunkCoord coord, std::unique_ptr<ChunkVoxels> voxels);
    WorldChunk(ChunkCoord coord, ChunkStorage storage);
    ~WorldChunk() override;

    ChunkCoord Coord() const { return _coord; }
    // Minimum corner in world coordinates.
    DVec3 Origin() const;
    // Centre in world coordinates; this is "the chunk's position" the game and files use.
    DVec3 Position() const;

    // Slots are read by value: the storage keeps each field in a plane of its own (see
    // ChunkStorage), so there is no record to point at. The const return makes a call of a
    // Voxel setter on the copy, which would change nothing, fail to compile.
    const Voxel At(int index) const { return _storage.Get(index); }
    std::uint16_t KindAt(int index) const { return _storage.Kind(index); }
    std::uint8_t LightAt(int index) const { return _storage.Byte(VoxelPlane::Light, index); }
    // `count` slots from `first` on as records, e.g. a run along x for the mesher's copy.
    void ReadVoxels(int first, int count, Voxel* out) const { _storage.Read(first, count, out); }
    void ReadVoxel(int index, Voxel* out) const { _storage.ReadOne(index, out); }
    const ChunkStorage& Storage() const { return _storage; }
    // Writes give a plane that is shared its own copy first, unless the value is the one the
    // shared plane already holds. They neither mark the chunk nor relight it.
    void Set(int index, const Voxel& value) { _storage.Set(index, value); }
    void SetKind(int index, std::uint16_t kind) { _storage.SetKind(index, kind); }
    void SetLight(int index, std::uint8_t light) {
        _storage.SetByte(VoxelPlane::Light, index, light);
    }
    void SetFlags(int index, std::uint8_t flags) {
        _storage.SetByte(VoxelPlane::Flags, index, flags);
    }
    void SetWater(int index, std::uint8_t water) {
        _storage.SetByte(VoxelPlane::Water, index, water);
    }
    void SetDamage(int index, std::uint8_t damage) {
        _storage.SetByte(VoxelPlane::Damage, index, damage);
    }
    // Every slot as six-byte records (what the world file and the tools read).
    std::unique_ptr<ChunkVoxels> CopyVoxels() const;
    // Lets go of every field plane whose slots all agree (open air above the ground, solid
    // rock, dark caves) so it reads a plane shared by all; true when nothing of its own is left.
    bool ShareIfUniform() { return _storage.ShareUniformPlanes(); }
    bool IsShared() const { return _storage.IsShared(); }
    // Bytes of voxel storage this chunk holds of its own.
    std::size_t StorageBytes() const { return _storage.OwnedBytes(); }
    // Replaces every slot (a loaded or regenerated chunk); the caller relights it.
    void AdoptVoxels(std::unique_ptr<ChunkVoxels> voxels);
    // Hands the slots over as records and leaves the chunk empty.
    std::unique_ptr<ChunkVoxels> ReleaseVoxels();

    // Loaded neighbour across a face, or null; kept up to date by VoxelWorld.
    WorldChunk* Neighbor(ChunkFace face) const { return _neighbors[static_cast<int>(face)]; }

    // Marks content changed by play: saved (modified) and redrawn (dirty).
    void MarkModified() {
        IsModified = true;
        IsDirty = true;
    }

    // --- engine flags ---
    bool IsAboveSurface = false; // nothing of the terrain lies in or above this chunk
    bool IsHidden = false;       // not drawn (outside the visible distance, or by request)
    bool IsPopulated = false;    // detail generators have run for it
    bool IsRendered = false;     // a mesh for the current content exists
    bool IsDirty = false;        // content changed since the mesh was built
    bool IsRefresh = false;      // redraw requested even though content did not change
    bool IsModified = false;     // differs from what generation made: the world file saves it

    // Torch lights placed in this chunk (the world file stores them).
    std::vector<LightSource> LightSources;

    // --- the game's fields ---
    // Creatures bound to the chunk; absent until the first one is added. Ref<Component> keeps
    // the platform free of the game's creature type; the game casts to its own class.
    std::optional<std::vector<Ref<Component>>> Mobs;
    bool IsNotEmpty = false;
    std::vector<WallObject> WallObjects;

    // The scene object that carries the chunk's mesh and colliders, once the renderer makes one.
    Ref<GameObject> ChunkObject;

private:
    friend class VoxelWorld;

    ChunkCoord _coord;
    ChunkStorage _storage;
    std::array<WorldChunk*, CHUNK_FACE_COUNT> _neighbors{};
    std::size_t _listIndex = 0; // position in VoxelWorld's chunk list
};

} // namespace hm
