// ChunkMeshStore: where finished chunk meshes go and where they leave from: the GPU's chunk
// renderer in the client, a stand-in that only keeps count where there is no GL (benchmarks).
#pragma once

#include "platform/math/math.h"
#include "platform/render/chunk_face_links.h"
#include "platform/render/chunk_mesh.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

class ChunkMeshStore {
public:
    virtual ~ChunkMeshStore() = default;

    // Replaces the chunk's mesh; an empty mesh removes it.
    virtual void Upload(const ChunkCoord& coord, const ChunkMesh& mesh) = 0;
    virtual void Remove(const ChunkCoord& coord) = 0;
    // Which faces of the chunk see each other through it; chunks never given links are open.
    virtual void SetFaceLinks(const ChunkCoord& coord, ChunkFaceLinks links) = 0;
    // The voxel world's floating origin (scene position = world position - pivot on x and z).
    virtual void SetOriginPivot(const DVec3& pivot) = 0;
    // Every mesh and every link gone.
    virtual void Clear() = 0;
};

} // namespace hm
