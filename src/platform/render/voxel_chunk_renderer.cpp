// VoxelChunkRenderer: buffers per chunk part and the culled draws.
#include "platform/render/voxel_chunk_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/driver_clock.h"
#include "platform/render/gl_api.h"
#include "platform/render/shader_sources.h"
#include "platform/render/sky_uniforms.h"

namespace hm {

namespace {

constexpr std::uint8_t ALL_FACE_GROUPS = (1u << MESH_FACE_COUNT) - 1;
constexpr std::uint8_t PLANT_GROUP = 1u << static_cast<int>(MeshFace::Cross);

} // namespace

VoxelChunkRenderer::~VoxelChunkRenderer() {
    Clear();
    if (_quadIndices != 0)
        glDeleteBuffers(1, &_quadIndices);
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
    renderer->_hasMultiDraw = dialect == GlslDialect::Desktop330;
    renderer->CreateQuadIndices();
    return renderer;
}

void VoxelChunkRenderer::CreateQuadIndices() {
    // Made once at the size of the largest part: storage given anew while other vertex arrays
    // name the buffer works as well, but a driver was seen to leak the storage it replaced.
    std::vector<std::uint32_t> indices(MAX_PART_QUADS * 6);
    for (std::size_t q = 0; q < MAX_PART_QUADS; ++q) {
        for (std::size_t j = 0; j < 6; ++j)
            indices[q * 6 + j] = static_cast<std::uint32_t>(q * 4) + QUAD_TRIANGLES[j];
    }
    // An index buffer is filled through a vertex array of its own, which both GL dialects and
    // the web's rules on buffer targets accept.
    unsigned vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &_quadIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
}

void VoxelChunkRenderer::Release(GpuChunk& chunk) {
    for (GpuPart& part : chunk.Parts) {
        if (part.VertexArray != 0)
            glDeleteVertexArrays(1, &part.VertexArray);
        if (part.VertexBuffer != 0)
            glDeleteBuffers(1, &part.VertexBuffer);
        part = {};
    }
}

void VoxelChunkRenderer::UploadPart(GpuPart& part, const MeshPart& mesh) {
    if (mesh.IsEmpty())
        return;
    const ChunkFaceGroups groups = ChunkFaceGroups::Of(mesh);
    if (!groups.IsGrouped) {
        // Workers send their parts grouped by face; anything else is grouped here, so every
        // drawn part has its groups (the plants' drawn two-sided by a pass of their own).
        MeshPart grouped = mesh;
        GroupQuadsByFace(grouped);
        UploadPart(part, grouped);
        return;
    }
    part.Groups = groups;
    glGenVertexArrays(1, &part.VertexArray);
    glGenBuffers(1, &part.VertexBuffer);
    glBindVertexArray(part.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, part.VertexBuffer);
    {
        const DriverCallTimer timer(_stats);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(ChunkVertex)),
                     mesh.Vertices.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndices);
    // Two integer words per vertex, unpacked by the shader.
    glEnableVertexAttribArray(0);
    glVertexAttribIPointer(0, 2, GL_UNSIGNED_INT, static_cast<GLsizei>(sizeof(ChunkVertex)),
                           nullptr);
    glBindVertexArray(0);
    part.IndexCount = static_cast<int>(mesh.QuadCount() * 6);
}

void VoxelChunkRenderer::Upload(const ChunkCoord& coord, const ChunkMesh& mesh) {
    Remove(coord);
    if (mesh.IsEmpty())
        return;
    if (_stats != nullptr)
        ++_stats->Uploads;
    GpuChunk& chunk = _chunks[coord];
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
    _occlusion.Clear();
}

// Gives the chunk's corner relative to the camera. The pivot shifts x and z only: with origin x
// 1000016, pivot x 1000000 and camera x 10, the result is 6.
Vec3 VoxelChunkRenderer::Offset(const ChunkCoord& coord, const WorldView& view) const {
    const IVec3 origin = ChunkOriginVoxel(coord);
    // Doubles until the subtraction, so a world far from its origin keeps its precision.
    const DVec3 scene{origin.x - _pivot.x, static_cast<double>(origin.y), origin.z - _pivot.z};
    return Vec3(scene - DVec3(view.View.Position));
}

void VoxelChunkRenderer::Begin(const WorldView& view) {
    _shader->Use();
    _shader->Set("uViewProjection", view.RelativeViewProjection);
    _shader->Set("uFaces", 0);
    SetSkyUniforms(*_shader, view.Sky, view.Sky.Daylight);
    _shader->Set("uOpacity", 1.0f);
}

void VoxelChunkRenderer::Cull(const WorldView& view) {
    _visible.clear();
    const Vec3 size(static_cast<float>(CHUNK_SIZE));
    const auto add = [&](const ChunkCoord& coord, const GpuChunk& chunk) {
        const Vec3 offset = Offset(coord, view);
        _visible.push_back({&chunk, offset, glm::length(offset + size * 0.5f)});
    };
    // Nothing shows beyond the end of the fog.
    const float farthest = std::min(view.Sky.FogEnd, view.View.Far);
    if (_isOcclusionCulling) {
        const DVec3 eye = DVec3(view.View.Position) + DVec3(_pivot.x, 0.0, _pivot.z);
        _occlusion.Walk(eye, view.RelativeFrustum, farthest, _walked);
        for (const ChunkCoord& coord : _walked) {
            if (const auto found = _chunks.find(coord); found != _chunks.end())
                add(coord, found->second);
        }
    } else {
        for (const auto& [coord, chunk] : _chunks) {
            const Vec3 offset = Offset(coord, view);
            const Vec3 nearest = glm::clamp(Vec3(0.0f), offset, offset + size);
            if (glm::length(nearest) <= farthest &&
                IsBoxInside(view.RelativeFrustum, offset, offset + size))
                add(coord, chunk);
        }
    }
    // Near first saves fill for opaque faces; the water pass walks the list backwards.
    std::sort(_visible.begin(), _visible.end(),
              [](const Visible& a, const Visible& b) { return a.Distance < b.Distance; });
}

void VoxelChunkRenderer::DrawPart(int index, RenderPass pass, std::uint8_t groups,
                                  float alphaCutoff, bool backToFront) {
    _shader->Set("uAlphaCutoff", alphaCutoff);
    const int offsetLocation = _shader->Uniform("uChunkOffset");
    const std::size_t count = _visible.size();
    constexpr auto INDEX_BYTES = static_cast<std::uintptr_t>(6 * sizeof(std::uint32_t)); // a quad
    for (std::size_t i = 0; i < count; ++i) {
        const Visible& v = _visible[backToFront ? count - 1 - i : i];
        const GpuPart& part = v.Chunk->Parts[index];
        if (part.IndexCount == 0)
            continue;
        // Runs of quads facing the camera; neighbouring groups merge into one run.
        GLsizei counts[MESH_FACE_COUNT];
        const void* firsts[MESH_FACE_COUNT];
        GLsizei runs = 0;
        std::uint32_t runEnd = 0, quads = 0;
        const std::uint8_t facing =
            groups & (_isFaceCulling ? FacingGroups(-v.Offset) : ALL_FACE_GROUPS);
        for (int f = 0; f < MESH_FACE_COUNT; ++f) {
            const std::uint32_t start = part.Groups.Start[static_cast<std::size_t>(f)];
            const std::uint32_t end = part.Groups.Start[static_cast<std::size_t>(f) + 1];
            if ((facing & (1u << f)) == 0 || start == end)
                continue;
            if (runs > 0 && runEnd == start) {
                counts[runs - 1] += static_cast<GLsizei>((end - start) * 6);
            } else {
                firsts[runs] = reinterpret_cast<const void*>(start * INDEX_BYTES);
                counts[runs] = static_cast<GLsizei>((end - start) * 6);
                ++runs;
            }
            runEnd = end;
            quads += end - start;
        }
        if (runs == 0)
            continue;
        if (runs > 1 && !_hasMultiDraw) {
            const auto first = reinterpret_cast<std::uintptr_t>(firsts[0]);
            counts[0] = static_cast<GLsizei>(runEnd * 6 - first / sizeof(std::uint32_t));
            quads = static_cast<std::uint32_t>(counts[0] / 6);
            runs = 1;
        }
        glUniform3fv(offsetLocation, 1, glm::value_ptr(v.Offset));
        glBindVertexArray(part.VertexArray);
        {
            const DriverCallTimer timer(_stats);
            if (runs == 1)
                glDrawElements(GL_TRIANGLES, counts[0], GL_UNSIGNED_INT, firsts[0]);
            else
                glMultiDrawElements(GL_TRIANGLES, counts, GL_UNSIGNED_INT, firsts, runs);
        }
        if (_stats != nullptr) {
            _stats->AddDraw(pass);
            _stats->Quads += quads;
        }
    }
    glBindVertexArray(0);
}

void VoxelChunkRenderer::DrawOpaque(const WorldView& view) {
    Begin(view);
    Cull(view);
    // Only chunks with a part to draw are stored, so every visible one is drawn.
    _drawn = static_cast<int>(_visible.size());
    if (_stats != nullptr)
        _stats->ChunksDrawn += _drawn;
    DrawPart(0, RenderPass::Opaque, ALL_FACE_GROUPS, 0.0f, false);
    DrawPart(1, RenderPass::Cutout, ALL_FACE_GROUPS & ~PLANT_GROUP, 0.5f, false);
    // A plant is one quad per diagonal, seen from both sides.
    glDisable(GL_CULL_FACE);
    DrawPart(1, RenderPass::Plants, PLANT_GROUP, 0.5f, false);
    glEnable(GL_CULL_FACE);
}

void VoxelChunkRenderer::DrawTranslucent(const WorldView& view) {
    Begin(view);
    Cull(view);
    DrawPart(2, RenderPass::Water, ALL_FACE_GROUPS, 0.0f, true);
}

} // namespace hm
