// ModelBatch: the vertices of many boxes in one buffer: posed models with their armour and
// held items, dropped items, crack overlays or particles, each written relative to the camera.
// Pure CPU work, so it runs and is measured without a GL context.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/math.h"
#include "platform/model/armor_look.h"
#include "platform/model/model_poser.h"
#include "platform/model/rig.h"
#include "platform/render/model_looks.h"
#include "platform/render/model_vertex.h"

namespace hm {

struct ItemDefinition;

// Sunlight and torch light at a thing, each 0..1; daylight is applied by the shader.
struct ModelLight {
    float Sun = 1.0f;
    float Torch = 0.0f;
};

// One posed model to draw this frame.
struct ModelDraw {
    const Rig* RigData = nullptr;
    ModelPose Pose;
    Mat4 World{1.0f}; // scene space; the model stands on this origin facing its +z
    int SkinLayer = -1;
    bool IsHeadVisible = true;
    bool IsViewModel = false; // drawn in the overlay pass, over everything else
    const ItemDefinition* HeldItem = nullptr;
    std::array<std::optional<ArmorLook>, ARMOR_SLOT_COUNT> Armor;
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    float Blink = 0.0f;
    Color BlinkColor{1.0f, 0.2f, 0.2f, 1.0f};
    ModelLight Light;
};

// One face of a box: where its texels come from and the colour they are multiplied by.
struct FacePaint {
    ModelSource Source = ModelSource::Flat;
    float Layer = 0.0f;
    Vec4 Uv{0.0f, 0.0f, 1.0f, 1.0f}; // u0, v0 (the face's top left), u1, v1
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
};

class ModelBatch {
public:
    explicit ModelBatch(const ModelLooks& looks) : _looks(&looks) {}

    void Clear();
    // Positions are written relative to this scene position (the camera's).
    void SetOrigin(const Vec3& origin) { _origin = origin; }

    void AddModel(const ModelDraw& model);
    // Centred on `world`'s origin, `size` blocks across: a block as a cube, anything else as a
    // card in the local y-z plane (image up along +y), seen from both sides.
    void AddItem(const ItemDefinition& item, const Mat4& world, float size, ModelLight light,
                 const Color& tint = {}, const Color& flash = {0.0f, 0.0f, 0.0f, 0.0f});
    // A box from `min` to `max` in the space `toScene` maps to the scene.
    void AddBox(const Mat4& toScene, const Vec3& min, const Vec3& max,
                const std::array<FacePaint, BOX_FACE_COUNT>& paint, ModelLight light,
                const Color& flash = {0.0f, 0.0f, 0.0f, 0.0f});
    // The crack overlay of the voxel whose minimum corner is `sceneMin`; `faceLight` is the
    // light in front of each face, in BoxFace order.
    void AddCrack(const Vec3& sceneMin, int layer,
                  const std::array<ModelLight, BOX_FACE_COUNT>& faceLight);
    // A camera-facing square: `right` and `up` are half its sides, in scene units.
    void AddBillboard(const Vec3& sceneCentre, const Vec3& right, const Vec3& up,
                      const FacePaint& paint, ModelLight light);

    const std::vector<ModelVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    bool IsEmpty() const { return _indices.empty(); }

private:
    void Quad(const std::array<Vec3, 4>& corners, const FacePaint& paint, const Vec3& light,
              const Color& flash);

    const ModelLooks* _looks;
    Vec3 _origin{0.0f};
    std::vector<ModelVertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

} // namespace hm
