// ModelRenderer: the world pass of everything that is not terrain: all model boxes and items in
// one draw, all crack overlays in a second, all particles in a third; and the avatar view, one
// model alone drawn into an off-screen target for the inventory.
#pragma once

#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/effects_scene.h"
#include "platform/render/gl_texture.h"
#include "platform/render/glsl_source.h"
#include "platform/render/model_batch.h"
#include "platform/render/model_looks.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_stats.h"
#include "platform/render/shader_program.h"
#include "platform/render/world_pass_renderer.h"

namespace hm {

class RenderAssets;
class RenderTarget;
class Resources;

struct ModelRenderStats {
    int Models = 0;
    int Items = 0;
    int Cracks = 0;
    int Particles = 0;
    int DrawCalls = 0;
};

class ModelRenderer : public WorldPassRenderer {
public:
    ~ModelRenderer() override;
    ModelRenderer(const ModelRenderer&) = delete;
    ModelRenderer& operator=(const ModelRenderer&) = delete;

    // Needs a current GL context. Reads the atlas and the skins the manifest lists through
    // `resources`.
    // Null and one line naming the shader or the picture when one does not load. `assets`
    // must outlive the renderer.
    static std::unique_ptr<ModelRenderer> Create(GlslDialect dialect, const RenderAssets& assets,
                                                 const Resources& resources,
                                                 std::shared_ptr<const MeshKindTable> kinds,
                                                 std::string& error);

    const ModelLooks& Looks() const { return _looks; }
    // Refilled by the client every frame before the world is drawn.
    EffectsScene& Scene() { return _scene; }
    ParticleSystem& Particles() { return _particles; }

    void DrawWorldPass(const WorldView& view) override;
    // The view models (first-person hands) of the frame, over everything else.
    bool HasOverlay() const override { return !_viewModels.IsEmpty(); }
    void DrawOverlayPass(const WorldView& view) override;

    // Clears `target` to transparent and draws `model` alone, seen by `camera` (scene space),
    // lit as at noon. Leaves `target` bound.
    void DrawAvatar(const ModelDraw& model, const Camera& camera, RenderTarget& target,
                    const TextureArray& faces);

    const ModelRenderStats& Stats() const { return _stats; }
    // The frame's counters, or null; each draw adds one to the models pass.
    void SetStats(RenderStats* stats) { _frameStats = stats; }

private:
    struct GpuBatch {
        unsigned VertexArray = 0;
        unsigned Buffers[2] = {0, 0};
    };

    ModelRenderer(const RenderAssets& assets, std::shared_ptr<const MeshKindTable> kinds);
    void MakeBatch(GpuBatch& batch);
    void Draw(GpuBatch& gpu, const ModelBatch& batch);
    void Begin(const Mat4& viewProjection, const SkySettings& sky, float daylight);

    const RenderAssets& _assets;
    ModelLooks _looks;
    EffectsScene _scene;
    ParticleSystem _particles;
    ModelBatch _models;
    ModelBatch _viewModels;
    ModelBatch _cracks;
    ModelBatch _particleBatch;
    std::unique_ptr<ShaderProgram> _shader;
    Texture2D _picture; // the atlas with the skins under it (ModelLooks' layout)
    GpuBatch _gpu[4];   // models, cracks, particles, view models
    ModelRenderStats _stats;
    RenderStats* _frameStats = nullptr;
};

} // namespace hm
