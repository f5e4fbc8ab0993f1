// VoxelChunkRenderer: the chunk meshes on the GPU and the two world passes that draw them.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/chunk_face_groups.h"
#include "platform/render/chunk_mesh.h"
#include "platform/render/chunk_mesh_renderer.h"
#include "platform/render/chunk_mesh_store.h"
#include "platform/render/chunk_occlusion.h"
#include "platform/render/glsl_source.h"
#include "platform/render/render_stats.h"
#include "platform/render/shader_program.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

class VoxelChunkRenderer : public ChunkMeshRenderer, public ChunkMeshStore {
public:
    ~VoxelChunkRenderer() override;

    // Needs a current GL context; null and the shader's error when it does not compile.
    static std::unique_ptr<VoxelChunkRenderer> Create(GlslDialect dialect, std::string& error);

    // Replaces the chunk's mesh (an empty mesh removes it). Main thread, GL context current.
    void Upload(const ChunkCoord& coord, const ChunkMesh& mesh) override;
    void Remove(const ChunkCoord& coord) override;
    void Clear() override;
    std::size_t ChunkCount() const { return _chunks.size(); }

    // The voxel world's floating origin: a chunk at world origin o is drawn at o - pivot on x
    // and z, in the same scene space as the camera.
    void SetOriginPivot(const DVec3& pivot) override { _pivot = pivot; }
    // Not owned; null counts nothing. Uploads, draw calls, chunks and quads are added to it.
    void SetStats(RenderStats* stats) { _stats = stats; }
    // Kept apart from the mesh: a chunk without faces (solid rock) still blocks the view.
    void SetFaceLinks(const ChunkCoord& coord, ChunkFaceLinks links) override {
        _occlusion.SetLinks(coord, links);
    }
    // On by default: chunks hidden behind closed chunks are not drawn. Off, every chunk in the
    // frustum and the fog is.
    void SetOcclusionCulling(bool isOn) { _isOcclusionCulling = isOn; }
    // On by default: of each part's face groups (GroupQuadsByFace, done on upload when a
    // worker did not), only those that can face the camera are drawn. Off, every part is drawn
    // whole.
    void SetFaceCulling(bool isOn) { _isFaceCulling = isOn; }

    void DrawOpaque(const WorldView& view) override;
    void DrawTranslucent(const WorldView& view) override;

    // Chunks inside the view of the last opaque pass with anything to draw.
    int DrawnChunks() const { return _drawn; }

private:
    struct GpuPart {
        unsigned VertexArray = 0;
        unsigned VertexBuffer = 0;
        int IndexCount = 0;
        ChunkFaceGroups Groups; // where each face direction's quads lie
    };
    struct GpuChunk {
        GpuPart Parts[3]; // opaque, cutout, water
    };
    struct Visible {
        const GpuChunk* Chunk;
        Vec3 Offset;
        float Distance;
    };

    VoxelChunkRenderer() = default;
    void Begin(const WorldView& view);
    Vec3 Offset(const ChunkCoord& coord, const WorldView& view) const;
    static void Release(GpuChunk& chunk);
    void CreateQuadIndices();
    void UploadPart(GpuPart& part, const MeshPart& mesh);
    // Fills _visible with the chunks the view can see, nearest first.
    void Cull(const WorldView& view);
    // Draws part `index` of the visible chunks: the face groups in `groups` (MeshFace bits)
    // that can face the camera (every part is grouped on upload).
    void DrawPart(int index, RenderPass pass, std::uint8_t groups, float alphaCutoff,
                  bool backToFront);

    std::unique_ptr<ShaderProgram> _shader;
    // One index buffer of the quad pattern for every part, long enough for the largest.
    unsigned _quadIndices = 0;
    std::unordered_map<ChunkCoord, GpuChunk, ChunkCoordHash> _chunks;
    DVec3 _pivot{0.0};
    int _drawn = 0;
    RenderStats* _stats = nullptr;
    ChunkOcclusion _occlusion;
    bool _isOcclusionCulling = true;
    // Desktop GL draws a part's face groups in one call; the ES dialect has no multi-draw and
    // draws the span from the first group facing the camera to the last.
    bool _hasMultiDraw = false;
    bool _isFaceCulling = true;
    std::vector<ChunkCoord> _walked;
    std::vector<Visible> _visible; // kept between frames so culling allocates nothing
};

} // namespace hm
