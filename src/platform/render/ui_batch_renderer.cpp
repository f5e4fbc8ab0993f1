// UiBatchRenderer: GL state for interface drawing.
#include "platform/render/ui_batch_renderer.h"

#include <cmath>
#include <cstddef>

#include "platform/render/driver_clock.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_texture.h"
#include "platform/render/shader_sources.h"
#include "platform/render/ui_draw_list.h"

namespace hm {

// Draws an interface list by uploading all its vertices and indices once, then issuing an indexed
// draw for each command that has indices. Create builds the shader, records the vertex layout in a
// vertex array and fixes the sampler units; Draw relies on all three and replaces only the buffer
// contents. The GL objects belong to this class, so their context must still be current when it is
// destroyed.
UiBatchRenderer::~UiBatchRenderer() {
    if (_indexBuffer != 0)
        glDeleteBuffers(1, &_indexBuffer);
    if (_vertexBuffer != 0)
        glDeleteBuffers(1, &_vertexBuffer);
    if (_vertexArray != 0)
        glDeleteVertexArrays(1, &_vertexArray);
}

std::unique_ptr<UiBatchRenderer> UiBatchRenderer::Create(GlslDialect dialect, std::string& error) {
    const ShaderSource& source = UiShaderSource();
    std::unique_ptr<ShaderProgram> shader =
        ShaderProgram::Create(source.Name, source.Vertex, source.Fragment, dialect, error);
    // Checked before any buffer is made, so a failed compile leaves nothing to free.
    if (!shader)
        return nullptr;
    std::unique_ptr<UiBatchRenderer> renderer(new UiBatchRenderer());
    renderer->_shader = std::move(shader);
    glGenVertexArrays(1, &renderer->_vertexArray);
    glGenBuffers(1, &renderer->_vertexBuffer);
    glGenBuffers(1, &renderer->_indexBuffer);
    glBindVertexArray(renderer->_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->_vertexBuffer);
    // The vertex array remembers this index buffer, and each attribute pointer below captures the
    // vertex buffer bound at that moment, so all three binds must come first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, renderer->_indexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, Uv)));
    glEnableVertexAttribArray(2);
    // Normalized: byte 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, Color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, Source)));
    glBindVertexArray(0);
    // Uniforms go to the program in use, and these units must match the 0, 1 and 2 that Draw
    // binds.
    renderer->_shader->Use();
    renderer->_shader->Set("uAtlas", 0);
    renderer->_shader->Set("uFont", 1);
    renderer->_shader->Set("uTexture", 2);
    return renderer;
}

void UiBatchRenderer::Draw(const UiDrawList& list, const Texture2D& atlas, const Texture2D& font,
                           glm::ivec2 targetSize, float pixelsPerUnit) {
    // A zero-sized target would also make the vertex shader divide by zero.
    if (list.IsEmpty() || targetSize.x <= 0 || targetSize.y <= 0)
        return;
    // Draw leaves these states changed, so a later pass that needs depth testing or culling must
    // enable them itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha for colour; alpha accumulates so an off-screen target stays composable.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _shader->Use();
    // The size in interface units: 2560 pixels at 2 per unit give 1280.
    _shader->Set("uScreenSize", Vec2(static_cast<float>(targetSize.x) / pixelsPerUnit,
                                     static_cast<float>(targetSize.y) / pixelsPerUnit));
    atlas.Bind(0);
    font.Bind(1);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const DriverCallTimer timer(_stats);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex)),
                 list.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.Indices().size() * sizeof(std::uint32_t)),
                 list.Indices().data(), GL_STREAM_DRAW);
    for (const UiDrawCommand& command : list.Commands()) {
        if (command.IndexCount == 0)
            continue;
        if (command.IsClipped) {
            // Interface units, y down, to framebuffer pixels, y up.
            const int x = static_cast<int>(std::floor(command.Clip.x * pixelsPerUnit));
            // Edges round outwards so partly covered pixels stay: x 10.3 and width 5 at scale 1.5
            // span 15.45 to 22.95, giving pixels 15 to 23. GL measures from the bottom, so in a
            // 600-pixel target a clip ending at y1 = 200 starts at 400.
            const int y0 = static_cast<int>(std::floor(command.Clip.y * pixelsPerUnit));
            const int x1 =
                static_cast<int>(std::ceil((command.Clip.x + command.Clip.width) * pixelsPerUnit));
            const int y1 =
                static_cast<int>(std::ceil((command.Clip.y + command.Clip.height) * pixelsPerUnit));
            glEnable(GL_SCISSOR_TEST);
            // A negative size is a GL error that would leave the previous scissor in force, so an
            // inverted clip becomes empty.
            glScissor(x, targetSize.y - y1, std::max(x1 - x, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (command.Texture != 0) {
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, command.Texture);
        }
        // The last argument is a byte offset into the bound index buffer: FirstIndex 6 means byte
        // 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.IndexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(command.FirstIndex) *
                                          sizeof(std::uint32_t)));
        if (_stats != nullptr)
            _stats->AddDraw(RenderPass::Interface);
    }
    if (_stats != nullptr)
        ++_stats->InterfaceBatches;
    // Left on, the scissor would also cut later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace hm
