// FrameRenderer: frame set-up, the sky pass and the order of the world passes.
#include "platform/render/frame_renderer.h"

#include "platform/render/driver_clock.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_texture.h"
#include "platform/render/shader_sources.h"

namespace hm {

namespace {
Vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
} // namespace

FrameRenderer::~FrameRenderer() {
    // Zero means no vertex array was generated. Deleting one is a GL call, so the context must
    // still be current here.
    if (_emptyVertexArray != 0)
        glDeleteVertexArrays(1, &_emptyVertexArray);
}

std::unique_ptr<FrameRenderer> FrameRenderer::Create(GlslDialect dialect, std::string& error) {
    const ShaderSource& source = SkyShaderSource();
    // The shader is built before the renderer exists, so a failure returns null with the reason in
    // `error` and leaves no GL object to release.
    std::unique_ptr<ShaderProgram> sky =
        ShaderProgram::Create(source.Name, source.Vertex, source.Fragment, dialect, error);
    if (!sky)
        return nullptr;
    // The constructor is private, which puts it out of reach of std::make_unique.
    std::unique_ptr<FrameRenderer> renderer(new FrameRenderer());
    renderer->_sky = std::move(sky);
    glGenVertexArrays(1, &renderer->_emptyVertexArray);
    return renderer;
}

void FrameRenderer::DrawWorld(const Camera& camera, const SkySettings& sky,
                              const TextureArray& faces, glm::ivec2 viewportSize) {
    // An empty viewport has nothing to show, and a zero height would divide by zero in the aspect
    // below.
    if (viewportSize.x <= 0 || viewportSize.y <= 0)
        return;
    // Works on a copy, so the caller's camera keeps its own aspect.
    Camera view = camera;
    view.Aspect = static_cast<float>(viewportSize.x) / static_cast<float>(viewportSize.y);
    const Mat4 relative = view.RotationOnlyViewProjection();

    glViewport(0, 0, viewportSize.x, viewportSize.y);
    // glClear obeys the scissor box and the depth mask, so both are reset first; otherwise state
    // left by earlier drawing could keep part of the old picture or its depths.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(sky.Fog.r, sky.Fog.g, sky.Fog.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // With the depth test off nothing is written to the depth buffer either, so the sky leaves it
    // at its cleared value and the world draws over it everywhere.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    _sky->Use();
    _sky->Set("uInverseViewProjection", glm::inverse(relative));
    _sky->Set("uSkyTop", Rgb(sky.Top));
    _sky->Set("uSkyHorizon", Rgb(sky.Horizon));
    _sky->Set("uFogColor", Rgb(sky.Fog));
    _sky->Set("uSunDirection", sky.SunDirection);
    _sky->Set("uSunColor", Rgb(sky.Sun) * sky.Daylight);
    glBindVertexArray(_emptyVertexArray);
    {
        const DriverCallTimer timer(_stats);
        // One triangle with no vertex buffers behind it: the vertex array is empty, so the shader
        // gets no per-vertex data from here.
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    if (_stats != nullptr)
        _stats->AddDraw(RenderPass::Sky);

    if (_chunks == nullptr && _passes.empty())
        return;
    // The frustum planes come from the same matrix the sky was drawn with, so culling and picture
    // agree.
    const WorldView world{view, sky, FrustumPlanesOf(relative), relative, faces};
    faces.Bind(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (_chunks != nullptr)
        _chunks->DrawOpaque(world);
    for (WorldPassRenderer* pass : _passes)
        pass->DrawWorldPass(world);
    if (_chunks != nullptr) {
        glEnable(GL_BLEND);
        // Colour blends by source alpha, while alpha itself adds up as coverage: a
        // half-transparent face over alpha 1 gives 0.5 + 1 * 0.5 = 1. The colour factors would
        // give 0.75 and leave the framebuffer partly transparent.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Translucent faces are still hidden by nearer opaque ones, but store no depth, so they do
        // not cut each other out.
        glDepthMask(GL_FALSE);
        _chunks->DrawTranslucent(world);
        // Must be back on before DrawOverlays, whose depth clear would otherwise do nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawOverlays(world);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void FrameRenderer::DrawOverlays(const WorldView& world) {
    // Asks every pass first, so a frame without overlays skips the depth clear.
    bool hasOverlay = false;
    for (const WorldPassRenderer* pass : _passes)
        hasOverlay = hasOverlay || pass->HasOverlay();
    if (!hasOverlay)
        return;
    // Over the finished world: nothing drawn so far can hide it, but it still hides itself.
    glClear(GL_DEPTH_BUFFER_BIT);
    for (WorldPassRenderer* pass : _passes)
        if (pass->HasOverlay())
            pass->DrawOverlayPass(world);
}

} // namespace hm
