// FrameRenderer: one camera's picture of the world: clear, sky gradient with the sun, the opaque
// chunk pass, the extra world passes (models, effects), then water. The interface is drawn
// afterwards by the caller.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/render/chunk_mesh_renderer.h"
#include "platform/render/glsl_source.h"
#include "platform/render/render_stats.h"
#include "platform/render/shader_program.h"
#include "platform/render/world_pass_renderer.h"
#include "platform/render/world_view.h"

namespace hm {

class TextureArray;

class FrameRenderer {
public:
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Needs a current GL context; null and the shader's error when it does not compile.
    static std::unique_ptr<FrameRenderer> Create(GlslDialect dialect, std::string& error);

    // Not owned; null draws the sky only (menus, tests).
    void SetChunkRenderer(ChunkMeshRenderer* chunks) { _chunks = chunks; }
    // Not owned; drawn in order after the opaque chunks and before water, so water in front
    // of a model blends over it.
    void SetWorldPasses(std::vector<WorldPassRenderer*> passes) { _passes = std::move(passes); }
    // Not owned; null counts nothing. The sky's draw is added to it (the chunk renderer counts
    // its own).
    void SetStats(RenderStats* stats) { _stats = stats; }

    // Draws into the bound framebuffer over `viewportSize` pixels. The camera's aspect is
    // taken from the viewport.
    void DrawWorld(const Camera& camera, const SkySettings& sky, const TextureArray& faces,
                   glm::ivec2 viewportSize);

private:
    FrameRenderer() = default;
    void DrawOverlays(const WorldView& world);

    std::unique_ptr<ShaderProgram> _sky;
    unsigned _emptyVertexArray = 0; // core profiles draw nothing without a bound VAO
    ChunkMeshRenderer* _chunks = nullptr;
    std::vector<WorldPassRenderer*> _passes;
    RenderStats* _stats = nullptr;
};

} // namespace hm
