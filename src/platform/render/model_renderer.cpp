// ModelRenderer: skins on the GPU, three streamed batches and their draws.
#include "platform/render/model_renderer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/render/driver_clock.h"
#include "platform/render/gl_api.h"
#include "platform/render/png_file.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_target.h"
#include "platform/render/shader_sources.h"
#include "platform/render/sky_uniforms.h"
#include "platform/res/resources.h"

namespace hm {

namespace {

// Cracks are dark texels over a lighter face; anything fainter than this is not drawn.
constexpr float CRACK_CUTOFF = 0.05f;
// The cutoff for models, particles, view models and the avatar. Cracks need the lower one above,
// since their faint texels are meant to blend.
constexpr float CUTOUT = 0.5f;

// Returns nothing on failure, with error naming the path and whether the file was missing or could
// not be decoded. On success error is left as it was.
std::optional<Bitmap> ReadPicture(const Resources& resources, const std::string& path,
                                  std::string& error) {
    const std::optional<std::vector<std::uint8_t>> bytes = resources.ReadBytes(path);
    if (!bytes) {
        error = path + ": missing (the generated pictures are not built?)";
        return std::nullopt;
    }
    std::string reason;
    std::optional<Bitmap> picture = DecodePng(*bytes, reason);
    if (!picture)
        error = path + ": " + reason;
    return picture;
}

// The atlas with every skin stacked under it, in the layout ModelLooks computes. One picture
// rather than one texture each: a third sampled texture in the shader leaves the software
// driver (llvmpipe) holding memory it never frees when the window closes.
std::optional<Bitmap> ComposePicture(const AssetManifest& manifest, const ModelLooks& looks,
                                     const Resources& resources, std::string& error) {
    // Starts opaque white, so whatever no image covers, such as the strip beside the narrower of
    // atlas and skins or the row of the blank skin, multiplies as plain white.
    Bitmap picture(looks.PictureWidth(), looks.PictureHeight(), Rgba8{255, 255, 255, 255});
    const std::optional<Bitmap> atlas = ReadPicture(resources, manifest.AtlasImage, error);
    if (!atlas)
        return std::nullopt;
    // Texture coordinates are worked out from the manifest's sizes alone, so an image of another
    // size would be sampled in the wrong places.
    if (atlas->Width() != manifest.AtlasWidth || atlas->Height() != manifest.AtlasHeight) {
        error = manifest.AtlasImage + ": not the size the manifest says";
        return std::nullopt;
    }
    picture.Blit(*atlas, 0, 0);
    for (std::size_t i = 0; i < manifest.Skins.size(); ++i) {
        const std::optional<Bitmap> skin = ReadPicture(resources, manifest.Skins[i], error);
        if (!skin)
            return std::nullopt;
        if (skin->Width() != manifest.SkinWidth || skin->Height() != manifest.SkinHeight) {
            error = manifest.Skins[i] + ": " + std::to_string(skin->Width()) + " x " +
                    std::to_string(skin->Height()) + ", the manifest says " +
                    std::to_string(manifest.SkinWidth) + " x " +
                    std::to_string(manifest.SkinHeight);
            return std::nullopt;
        }
        // The row must agree with ModelLooks::SkinUv. With a 256 high atlas and 64 high skins,
        // skin 2 goes to row 256 + 2 * 64 = 384.
        picture.Blit(*skin, 0, manifest.AtlasHeight + static_cast<int>(i) * manifest.SkinHeight);
    }
    return picture;
}

} // namespace

// Each ModelBatch keeps the address of _looks, so the renderer must stay where it was constructed;
// Create therefore hands it out by pointer.
ModelRenderer::ModelRenderer(const RenderAssets& assets, std::shared_ptr<const MeshKindTable> kinds)
    : _assets(assets), _looks(assets.Manifest(), std::move(kinds)), _particles(_looks),
      _models(_looks), _viewModels(_looks), _cracks(_looks), _particleBatch(_looks) {}

// Needs the GL context that made the objects to be current. The zero checks cover a renderer
// dropped by Create before MakeBatch ran. Both buffers come from one glGenBuffers call, so testing
// the first is enough.
ModelRenderer::~ModelRenderer() {
    for (GpuBatch& batch : _gpu) {
        if (batch.VertexArray != 0)
            glDeleteVertexArrays(1, &batch.VertexArray);
        if (batch.Buffers[0] != 0)
            glDeleteBuffers(2, batch.Buffers);
    }
}

// The renderer is constructed before the picture is composed because ComposePicture takes its size
// from the renderer's _looks. The batches' GL objects are made last, once nothing can fail any
// more by returning null.
std::unique_ptr<ModelRenderer>
ModelRenderer::Create(GlslDialect dialect, const RenderAssets& assets, const Resources& resources,
                      std::shared_ptr<const MeshKindTable> kinds, std::string& error) {
    const ShaderSource& source = ModelShaderSource();
    std::unique_ptr<ShaderProgram> shader =
        ShaderProgram::Create(source.Name, source.Vertex, source.Fragment, dialect, error);
    if (!shader)
        return nullptr;
    std::unique_ptr<ModelRenderer> renderer(new ModelRenderer(assets, std::move(kinds)));
    const std::optional<Bitmap> picture =
        ComposePicture(assets.Manifest(), renderer->_looks, resources, error);
    if (!picture)
        return nullptr;
    renderer->_shader = std::move(shader);
    renderer->_picture = Texture2D::FromBitmap(*picture, TextureFilter::Nearest);
    for (GpuBatch& batch : renderer->_gpu)
        renderer->MakeBatch(batch);
    return renderer;
}

// Records the vertex layout once in a vertex array. The locations 0 to 4 and their component
// counts must match both ModelVertex and the shader's inputs, so a change to one means a change to
// all.
void ModelRenderer::MakeBatch(GpuBatch& batch) {
    glGenVertexArrays(1, &batch.VertexArray);
    glGenBuffers(2, batch.Buffers);
    glBindVertexArray(batch.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, batch.Buffers[0]);
    // The element buffer binding is stored in the bound vertex array, which is why Draw never
    // binds it again. The vertex array must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.Buffers[1]);
    constexpr auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(ModelVertex, UvLayerSource)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0, undoing the scaling
    // ModelBatch did when it packed the colours.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(ModelVertex, ColorRgba)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(ModelVertex, FlashRgba)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, Light)));
    glBindVertexArray(0);
}

// Uploads a batch and draws it in one call. The shader, its uniforms and the textures must already
// be set, which is what Begin is for.
void ModelRenderer::Draw(GpuBatch& gpu, const ModelBatch& batch) {
    if (batch.IsEmpty())
        return;
    glBindVertexArray(gpu.VertexArray);
    // Re-specified every frame: the driver hands out fresh storage instead of waiting for the
    // previous frame's draw to finish with the old one.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Buffers[0]);
    // Lives until the function returns, so the two uploads and the draw all fall within its scope.
    const DriverCallTimer timer(_frameStats);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.Vertices().size() * sizeof(ModelVertex)),
                 batch.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(batch.Indices().size() * sizeof(std::uint32_t)),
                 batch.Indices().data(), GL_STREAM_DRAW);
    // With an element buffer bound, the null pointer means offset zero in that buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.Indices().size()), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
    ++_stats.DrawCalls;
    if (_frameStats != nullptr)
        _frameStats->AddDraw(RenderPass::Models);
}

// Sets what every draw here shares: unit 0 holds the face array and unit 1 the atlas and skin
// picture. Only the picture is bound here; the caller must have the face array on unit 0. Each
// caller sets uAlphaCutoff itself afterwards.
void ModelRenderer::Begin(const Mat4& viewProjection, const SkySettings& sky, float daylight) {
    _shader->Use();
    _shader->Set("uViewProjection", viewProjection);
    _shader->Set("uFaces", 0);
    _shader->Set("uPicture", 1);
    SetSkyUniforms(*_shader, sky, daylight);
    _picture.Bind(1);
    // Leaves unit 0 active, so a texture bound later without choosing a unit does not replace the
    // picture on unit 1.
    glActiveTexture(GL_TEXTURE0);
}

// Rebuilds all batches from the scene, then draws opaque things first and the blended cracks last.
// It also fills the view model batch, which DrawOverlayPass draws later, so this must run first in
// a frame.
void ModelRenderer::DrawWorldPass(const WorldView& view) {
    _stats = {};
    const Vec3 origin = view.View.Position;
    _models.Clear();
    // The origin is subtracted as each vertex is written, so it has to be set before anything is
    // added.
    _models.SetOrigin(origin);
    _viewModels.Clear();
    _viewModels.SetOrigin(origin);
    for (const ModelDraw& model : _scene.Models()) {
        (model.IsViewModel ? _viewModels : _models).AddModel(model);
        ++_stats.Models;
    }
    for (const ItemDraw& item : _scene.Items) {
        if (item.Item == nullptr)
            continue;
        _models.AddItem(*item.Item, item.World, item.Size, item.Light);
        ++_stats.Items;
    }
    _cracks.Clear();
    _cracks.SetOrigin(origin);
    for (const CrackDraw& crack : _scene.Cracks) {
        const int layer = _looks.CrackLayer(crack.Stage);
        // The manifest has no texture for this stage, so the crack is left out and not counted.
        if (layer < 0)
            continue;
        _cracks.AddCrack(crack.SceneMin, layer, crack.FaceLight);
        ++_stats.Cracks;
    }
    _particleBatch.Clear();
    _particleBatch.SetOrigin(origin);
    _particles.Build(_particleBatch, view.View, _scene.Pivot);
    _stats.Particles = static_cast<int>(_particles.Count());

    // The view models are not tested: they are drawn by the overlay pass, whose batch is already
    // filled at this point.
    if (_models.IsEmpty() && _cracks.IsEmpty() && _particleBatch.IsEmpty())
        return;
    // The vertices already have the camera position taken off, so the matrix must not translate by
    // it again.
    Begin(view.RelativeViewProjection, view.Sky, view.Sky.Daylight);
    const GLboolean wasCulling = glIsEnabled(GL_CULL_FACE);
    // Cards are seen from both sides; boxes are closed, so culling would only save fill.
    glDisable(GL_CULL_FACE);
    _shader->Set("uAlphaCutoff", CUTOUT);
    // Each batch has its own slot in _gpu: 0 models, 1 cracks, 2 particles, 3 view models.
    Draw(_gpu[0], _models);
    Draw(_gpu[2], _particleBatch);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Cracks are still tested against depth but do not write it, so an overlay never hides
    // something drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the cracks towards the viewer. Together with the slightly enlarged box
    // from AddCrack this keeps them from flickering against the voxel's own faces.
    glPolygonOffset(-1.0f, -2.0f);
    _shader->Set("uAlphaCutoff", CRACK_CUTOFF);
    Draw(_gpu[1], _cracks);
    // Culling goes back to what it was; the other states are not remembered but left at no offset,
    // depth writes on and blending off.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (wasCulling)
        glEnable(GL_CULL_FACE);
}

// Draws the batch DrawWorldPass filled. Begin is repeated because that pass may have returned
// before setting anything, or other shaders may have run since. No depth state is set here.
void ModelRenderer::DrawOverlayPass(const WorldView& view) {
    Begin(view.RelativeViewProjection, view.Sky, view.Sky.Daylight);
    const GLboolean wasCulling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    _shader->Set("uAlphaCutoff", CUTOUT);
    Draw(_gpu[3], _viewModels);
    if (wasCulling)
        glEnable(GL_CULL_FACE);
}

// Draws one model into target, reusing the world pass's model batch and its GPU slot. That is
// possible because both passes clear and refill the batch before drawing.
void ModelRenderer::DrawAvatar(const ModelDraw& model, const Camera& camera, RenderTarget& target,
                               const TextureArray& faces) {
    // Drawn in the middle of an interface frame: the state the frame relies on comes back.
    const GLboolean wasScissor = glIsEnabled(GL_SCISSOR_TEST);
    const GLboolean wasCulling = glIsEnabled(GL_CULL_FACE);
    const GLboolean wasDepthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean wasBlend = glIsEnabled(GL_BLEND);
    // Not a frame's world pass: it stays out of the frame's draw counts.
    RenderStats* const frameStats = std::exchange(_frameStats, nullptr);
    target.Bind();
    // glClear obeys the scissor box and the depth mask, so both must be out of the way or parts of
    // the target would keep old contents.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera view = camera;
    // The aspect follows the target, not the given camera: 128 x 256 gives 0.5. The max avoids
    // dividing by a zero height.
    view.Aspect =
        static_cast<float>(target.Width()) / static_cast<float>(std::max(1, target.Height()));
    _models.Clear();
    _models.SetOrigin(view.Position);
    ModelDraw lit = model;
    // Full sunlight and no torch, with daylight 1 below, so the avatar looks the same wherever and
    // whenever the player is. Armour and the held item take this light too.
    lit.Light = ModelLight{1.0f, 0.0f};
    _models.AddModel(lit);
    SkySettings noFog;
    noFog.FogStart = noFog.FogEnd = 1e9f;
    faces.Bind(0);
    // The batch's origin is the camera's position, so only the camera's rotation and projection
    // are left for the matrix.
    Begin(view.RotationOnlyViewProjection(), noFog, 1.0f);
    // An interface frame may have depth testing off, but the model's boxes overlap and need it to
    // hide one another.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    _shader->Set("uAlphaCutoff", CUTOUT);
    Draw(_gpu[0], _models);
    // Put back only after Draw, which would otherwise count the avatar among the frame's draws.
    _frameStats = frameStats;
    const auto restore = [](GLenum capability, GLboolean wasOn) {
        if (wasOn)
            glEnable(capability);
        else
            glDisable(capability);
    };
    restore(GL_SCISSOR_TEST, wasScissor);
    restore(GL_CULL_FACE, wasCulling);
    restore(GL_DEPTH_TEST, wasDepthTest);
    restore(GL_BLEND, wasBlend);
}

} // namespace hm
