// VoxelChunkRenderer: the chunk meshes on the GPU and the two world passes that draw them.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/chunk_mesh.h"
#include "platform/render/chunk_mesh_renderer.h"
#include "platform/render/glsl_source.h"
#include "platform/render/shader_program.h"
#include "platform/voxel/voxel_coords.h"

namespace hm {

class VoxelChunkRenderer : public ChunkMeshRenderer {
public:
    ~VoxelChunkRenderer() override;

    // Needs a current GL context; null and the shader's error when it does not compile.
    static std::unique_ptr<VoxelChunkRenderer> Create(GlslDialect dialect, std::string& error);

    // Replaces the chunk's mesh (an empty mesh removes it). Main thread, GL context current.
    void Upload(const ChunkCoord& coord, const ChunkMesh& mesh);
    void Remove(const ChunkCoord& coord);
    void Clear();
    std::size_t ChunkCount() const { return _chunks.size(); }

    // The voxel world's floating origin: a chunk at world origin o is drawn at o - pivot on x
    // and z, in the same scene space as the camera.
    void SetOriginPivot(const DVec3& pivot) { _pivot = pivot; }

    void DrawOpaque(const WorldView& view) override;
    void DrawTranslucent(const WorldView& view) override;

    // Chunks drawn by the last opaque pass (after culling), for statistics.
    int DrawnChunks() const { return _drawn; }

private:
    struct GpuPart {
        unsigned VertexArray = 0;
        unsigned Buffers[2] = {0, 0};
        int IndexCount = 0;
    };
    struct GpuChunk {
        GpuPart Parts[3]; // opaque, cutout, water
    };

    VoxelChunkRenderer() = default;
    void Begin(const WorldView& view);
    Vec3 Offset(const ChunkCoord& coord, const WorldView& view) const;
    static void Release(GpuChunk& chunk);
    static void UploadPart(GpuPart& part, const MeshPart& mesh);
    void DrawPart(int index, float alphaCutoff, const WorldView& view, bool backToFront);

    std::unique_ptr<ShaderProgram> _shader;
    std::unordered_map<ChunkCoord, GpuChunk, ChunkCoordHash> _chunks;
    DVec3 _pivot{0.0};
    int _drawn = 0;
};

} // namespace hm
