// VoxelChunkRenderer: buffers per chunk part and the culled draws.
#include "platform/render/voxel_chunk_renderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/camera.h"
#include "platform/render/shader_sources.h"

namespace hm {

// Keeps chunk meshes on the GPU and draws those inside the view. Upload replaces a chunk's buffers
// in the map, split into opaque, cut-out and water parts; DrawOpaque and DrawTranslucent set the
// shared uniforms through Begin and let DrawPart cull, sort and draw one part across all chunks.
// Positions are relative to the camera, which keeps the numbers small far from the world origin.
// The map owns the GL objects, so an entry goes through Release before it is erased, and
// destruction needs a current context.
VoxelChunkRenderer::~VoxelChunkRenderer() {
    Clear();
}

std::unique_ptr<VoxelChunkRenderer> VoxelChunkRenderer::Create(GlslDialect dialect,
                                                               std::string& error) {
    const ShaderSource& source = ChunkShaderSource();
    std::unique_ptr<ShaderProgram> shader =
        ShaderProgram::Create(source.Name, source.Vertex, source.Fragment, dialect, error);
    if (!shader)
        return nullptr;
    std::unique_ptr<VoxelChunkRenderer> renderer(new VoxelChunkRenderer());
    renderer->_shader = std::move(shader);
    return renderer;
}

// The two buffers are generated together, so testing the first covers both. Resetting the part
// clears its handles and index count, which makes a second release harmless.
void VoxelChunkRenderer::Release(GpuChunk& chunk) {
    for (GpuPart& part : chunk.Parts) {
        if (part.VertexArray != 0)
            glDeleteVertexArrays(1, &part.VertexArray);
        if (part.Buffers[0] != 0)
            glDeleteBuffers(2, part.Buffers);
        part = {};
    }
}

// Expects a part without handles, since it overwrites them; Upload ensures this by removing the
// old chunk first. An empty mesh leaves the index count at 0, and DrawPart skips such a part.
void VoxelChunkRenderer::UploadPart(GpuPart& part, const MeshPart& mesh) {
    if (mesh.IsEmpty())
        return;
    glGenVertexArrays(1, &part.VertexArray);
    glGenBuffers(2, part.Buffers);
    glBindVertexArray(part.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, part.Buffers[0]);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(ChunkVertex)),
                 mesh.Vertices.data(), GL_STATIC_DRAW);
    // Has to happen while the vertex array is bound: it records this binding, and DrawPart later
    // binds nothing else.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.Buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ChunkVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ChunkVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ChunkVertex, UvLayer)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ChunkVertex, Light)));
    glBindVertexArray(0);
    part.IndexCount = static_cast<int>(mesh.Indices.size());
}

// An empty mesh just removes the chunk, so no entry without geometry stays in the map.
void VoxelChunkRenderer::Upload(const ChunkCoord& coord, const ChunkMesh& mesh) {
    Remove(coord);
    if (mesh.IsEmpty())
        return;
    GpuChunk& chunk = _chunks[coord];
    // The slot numbers are fixed: DrawOpaque draws 0 and 1, DrawTranslucent draws 2.
    UploadPart(chunk.Parts[0], mesh.Opaque);
    UploadPart(chunk.Parts[1], mesh.Cutout);
    UploadPart(chunk.Parts[2], mesh.Water);
}

// A coordinate that was never uploaded is ignored, which lets Upload call this every time.
void VoxelChunkRenderer::Remove(const ChunkCoord& coord) {
    if (const auto found = _chunks.find(coord); found != _chunks.end()) {
        Release(found->second);
        _chunks.erase(found);
    }
}

void VoxelChunkRenderer::Clear() {
    for (auto& [coord, chunk] : _chunks)
        Release(chunk);
    _chunks.clear();
}

// Gives the chunk's corner relative to the camera. The pivot shifts x and z only: with origin x
// 1000016, pivot x 1000000 and camera x 10, the result is 6.
Vec3 VoxelChunkRenderer::Offset(const ChunkCoord& coord, const WorldView& view) const {
    const IVec3 origin = ChunkOriginVoxel(coord);
    // Doubles until the subtraction, so a world far from its origin keeps its precision.
    const DVec3 scene{origin.x - _pivot.x, static_cast<double>(origin.y), origin.z - _pivot.z};
    return Vec3(scene - DVec3(view.View.Position));
}

// Sets what both passes share; the alpha cutoff and chunk offset follow in DrawPart. It binds no
// texture and leaves depth and blend state alone, so the caller has to have the face textures on
// unit 0.
void VoxelChunkRenderer::Begin(const WorldView& view) {
    _shader->Use();
    _shader->Set("uViewProjection", view.RelativeViewProjection);
    _shader->Set("uFaces", 0);
    _shader->Set("uFogColor", Vec3(view.Sky.Fog.r, view.Sky.Fog.g, view.Sky.Fog.b));
    _shader->Set("uFogStart", view.Sky.FogStart);
    _shader->Set("uFogEnd", view.Sky.FogEnd);
    _shader->Set("uDaylight", view.Sky.Daylight);
    _shader->Set("uMinimumLight", view.Sky.MinimumLight);
    _shader->Set("uOpacity", 1.0f);
}

void VoxelChunkRenderer::DrawPart(int index, float alphaCutoff, const WorldView& view,
                                  bool backToFront) {
    // The pointer leads into the chunk map, which does not change during the draw.
    struct Visible {
        const GpuPart* Part;
        Vec3 Offset;
        float Distance;
    };
    std::vector<Visible> visible;
    const Vec3 size(static_cast<float>(CHUNK_SIZE));
    for (const auto& [coord, chunk] : _chunks) {
        const GpuPart& part = chunk.Parts[index];
        if (part.IndexCount == 0)
            continue;
        const Vec3 offset = Offset(coord, view);
        // Offset, box and frustum all take the camera as origin, so no world position is needed.
        if (!IsBoxInside(view.RelativeFrustum, offset, offset + size))
            continue;
        // With the camera at the origin, the length of the box centre is its distance.
        visible.push_back({&part, offset, glm::length(offset + size * 0.5f)});
    }
    // Near first saves fill for opaque faces; far first makes blending right for water.
    std::sort(visible.begin(), visible.end(), [backToFront](const Visible& a, const Visible& b) {
        return backToFront ? a.Distance > b.Distance : a.Distance < b.Distance;
    });
    _shader->Set("uAlphaCutoff", alphaCutoff);
    for (const Visible& v : visible) {
        _shader->Set("uChunkOffset", v.Offset);
        glBindVertexArray(v.Part->VertexArray);
        glDrawElements(GL_TRIANGLES, v.Part->IndexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    // Only the opaque part sets the count, so the cut-out and water draws do not overwrite it.
    if (index == 0)
        _drawn = static_cast<int>(visible.size());
}

// Both parts write solid faces and go near to far; cut-out faces differ in their alpha cutoff of
// 0.5.
void VoxelChunkRenderer::DrawOpaque(const WorldView& view) {
    Begin(view);
    DrawPart(0, 0.0f, view, false);
    DrawPart(1, 0.5f, view, false);
}

// Sorting is by whole chunk; faces within one keep their mesh order. Water blends over what is
// already there, so this belongs after DrawOpaque.
void VoxelChunkRenderer::DrawTranslucent(const WorldView& view) {
    Begin(view);
    DrawPart(2, 0.0f, view, true);
}

} // namespace hm
