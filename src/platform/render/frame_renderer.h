// FrameRenderer: one camera's picture of the world: clear, sky gradient with the sun, then the
// chunk passes handed to a ChunkMeshRenderer. The interface is drawn afterwards by the caller.
#pragma once

#include <memory>
#include <string>

#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/render/chunk_mesh_renderer.h"
#include "platform/render/glsl_source.h"
#include "platform/render/shader_program.h"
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

    // Draws into the bound framebuffer over `viewportSize` pixels. The camera's aspect is
    // taken from the viewport.
    void DrawWorld(const Camera& camera, const SkySettings& sky, const TextureArray& faces,
                   glm::ivec2 viewportSize);

private:
    FrameRenderer() = default;

    std::unique_ptr<ShaderProgram> _sky;
    unsigned _emptyVertexArray = 0; // core profiles draw nothing without a bound VAO
    ChunkMeshRenderer* _chunks = nullptr;
};

} // namespace hm
