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
#include "platform/voxel/world/wall_object.h"

namespace hm {

// Faces in the order the neighbour table uses.
enum class ChunkFace : std::uint8_t { NegX = 0, PosX = 1, NegY = 2, PosY = 3, NegZ = 4, PosZ = 5 };
constexpr int CHUNK_FACE_COUNT = 6;

// An Object, so game code may hold a Ref<WorldChunk> that reads empty once the chunk is
// unloaded. Created and destroyed on the main thread only; generation fills ChunkVoxels.
class WorldChunk : public Object {
public:
    explicit WorldChunk(ChunkCoord coord);
    WorldChunk(ChunkCoord coord, std::unique_ptr<ChunkVoxels> voxels);
    ~WorldChunk() override;

    ChunkCoord Coord() const { return _coord; }
    // Minimum corner in world coordinates.
    DVec3 Origin() const;
    // Centre in world coordinates; this is "the chunk's position" the game and files use.
    DVec3 Position() const;

    // The mutable forms give a chunk that shares a uniform buffer its own copy first; read
    // through a const chunk where nothing is written.
    Voxel& At(int index) {
        if (_voxels == nullptr)
            OwnVoxels();
        return _data[index];
    }
    const Voxel& At(int index) const { return _data[index]; }
    ChunkVoxels& Voxels() {
        if (_voxels == nullptr)
            OwnVoxels();
        return *_voxels;
    }
    const ChunkVoxels& Voxels() const { return *_view; }
    // When every slot holds one record (open air above the ground, solid rock) the chunk lets go
    // of its buffer and reads one shared by all such chunks until something is written.
    bool ShareIfUniform();
    bool IsShared() const { return _voxels == nullptr; }
    // Replaces every slot (a loaded or regenerated chunk); the caller relights it.
    void AdoptVoxels(std::unique_ptr<ChunkVoxels> voxels);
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

    void OwnVoxels();
    void View(const ChunkVoxels& voxels);

    ChunkCoord _coord;
    std::unique_ptr<ChunkVoxels> _voxels; // null while the chunk reads a shared uniform buffer
    const ChunkVoxels* _view = nullptr;   // what the chunk reads: its own buffer or the shared one
    // _view's slots, kept beside it so a voxel read is one load, not two. Written only through
    // the mutable accessors, which own a buffer first: the shared ones are never written.
    Voxel* _data = nullptr;
    std::array<WorldChunk*, CHUNK_FACE_COUNT> _neighbors{};
    std::size_t _listIndex = 0; // position in VoxelWorld's chunk list
};

} // namespace hm
