// ModelBatch: boxes as six quads each, painted from the looks, lit per face.
#include "platform/render/model_batch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/voxel/items/item_definition.h"

namespace hm {

namespace {

constexpr std::array<Vec3, BOX_FACE_COUNT> NORMALS = {
    Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 0, -1), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0)};

// Corners of one face seen from outside it: top left, top right, bottom right, bottom left.
// The model faces +z and its right is +x, as in the skin layout's names. Corner i of a box has
// x from bit 0, y from bit 1, z from bit 2 (set = the maximum).
constexpr int FACE_CORNERS[BOX_FACE_COUNT][4] = {
    {7, 6, 4, 5}, // front, +z
    {3, 7, 5, 1}, // right, +x
    {2, 3, 1, 0}, // back, -z
    {6, 2, 0, 4}, // left, -x
    {2, 3, 7, 6}, // top, +y
    {4, 5, 1, 0}, // bottom, -y
};

std::array<Vec3, 8> BoxCorners(const Vec3& m, const Vec3& M) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] =
            Vec3((i & 1) ? M.x : m.x, (i & 2) ? M.y : m.y, (i & 4) ? M.z : m.z);
    return corners;
}

std::array<Vec3, 4> FaceOf(const std::array<Vec3, 8>& corners, int face) {
    const int* c = FACE_CORNERS[face];
    return {corners[static_cast<std::size_t>(c[0])], corners[static_cast<std::size_t>(c[1])],
            corners[static_cast<std::size_t>(c[2])], corners[static_cast<std::size_t>(c[3])]};
}

// Lit from above like the chunk faces: tops brightest, bottoms darkest, the sides between.
float ShadeOf(const Vec3& normal) {
    return std::clamp(0.8f + 0.2f * normal.y - 0.1f * std::abs(normal.x), 0.5f, 1.0f);
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The part of a voxel face texture a box face shows: the texture covers one block, so a box
// smaller than a block shows the part of the tile its face covers, as a block model cut from a
// cube would (a carpet's edge is the bottom strip of its wool, not the whole tile squeezed). The
// rig stands on its origin at the middle of the block's floor; `corners` are the box's at rest
// (BoxCorners). A face that reaches outside the block shows the whole tile.
Vec4 FaceTileRect(const std::array<Vec3, 8>& corners, int face, float blockPixels) {
    const int* c = FACE_CORNERS[face];
    const Vec3& topLeft = corners[static_cast<std::size_t>(c[0])];
    const Vec3& topRight = corners[static_cast<std::size_t>(c[1])];
    const Vec3& bottomLeft = corners[static_cast<std::size_t>(c[3])];
    // Where a point lies in the block along a box axis, 0..1 in the axis' direction.
    const auto along = [blockPixels](const Vec3& point, const Vec3& direction) {
        const Vec3 inBlock =
            (point + Vec3(blockPixels * 0.5f, 0.0f, blockPixels * 0.5f)) / blockPixels;
        for (int axis = 0; axis < 3; ++axis) {
            if (direction[axis] > 0.5f)
                return inBlock[axis];
            if (direction[axis] < -0.5f)
                return 1.0f - inBlock[axis];
        }
        return 0.0f;
    };
    const Vec3 u = topRight - topLeft;
    const Vec3 v = bottomLeft - topLeft;
    if (glm::length(u) <= 0.0f || glm::length(v) <= 0.0f)
        return Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const Vec3 uDir = glm::normalize(u);
    const Vec3 vDir = glm::normalize(v);
    const Vec4 rect(along(topLeft, uDir), along(topLeft, vDir), along(topRight, uDir),
                    along(bottomLeft, vDir));
    constexpr float SLACK = 1e-4f;
    for (int k = 0; k < 4; ++k)
        if (rect[k] < -SLACK || rect[k] > 1.0f + SLACK)
            return Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    return glm::clamp(rect, Vec4(0.0f), Vec4(1.0f));
}

Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Mat4 Relative(const Vec3& origin, const Mat4& toScene) {
    return glm::translate(Mat4(1.0f), -origin) * toScene;
}

} // namespace

void ModelBatch::Clear() {
    _vertices.clear();
    _indices.clear();
}

void ModelBatch::Quad(const std::array<Vec3, 4>& corners, const FacePaint& paint, const Vec3& light,
                      const Color& flash) {
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const Vec2 uvs[4] = {{paint.Uv.x, paint.Uv.y},
                         {paint.Uv.z, paint.Uv.y},
                         {paint.Uv.z, paint.Uv.w},
                         {paint.Uv.x, paint.Uv.w}};
    ModelVertex v;
    v.ColorRgba[0] = Byte(paint.Tint.r);
    v.ColorRgba[1] = Byte(paint.Tint.g);
    v.ColorRgba[2] = Byte(paint.Tint.b);
    v.ColorRgba[3] = Byte(paint.Tint.a);
    v.FlashRgba[0] = Byte(flash.r);
    v.FlashRgba[1] = Byte(flash.g);
    v.FlashRgba[2] = Byte(flash.b);
    v.FlashRgba[3] = Byte(flash.a);
    v.Light = light;
    const auto source = static_cast<float>(paint.Source);
    for (int i = 0; i < 4; ++i) {
        v.Position = corners[static_cast<std::size_t>(i)];
        v.UvLayerSource = Vec4(uvs[i], paint.Layer, source);
        _vertices.push_back(v);
    }
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        _indices.push_back(base + i);
}

void ModelBatch::AddBox(const Mat4& toScene, const Vec3& min, const Vec3& max,
                        const std::array<FacePaint, BOX_FACE_COUNT>& paint, ModelLight light,
                        const Color& flash) {
    const Mat4 m = Relative(_origin, toScene);
    const glm::mat3 turn(m);
    std::array<Vec3, 8> corners = BoxCorners(min, max);
    for (Vec3& c : corners)
        c = Vec3(m * Vec4(c, 1.0f));
    for (int face = 0; face < BOX_FACE_COUNT; ++face) {
        const Vec3 normal = glm::normalize(turn * NORMALS[static_cast<std::size_t>(face)]);
        Quad(FaceOf(corners, face), paint[static_cast<std::size_t>(face)],
             Vec3(light.Sun, light.Torch, ShadeOf(normal)), flash);
    }
}

void ModelBatch::AddItem(const ItemDefinition& item, const Mat4& world, float size,
                         ModelLight light, const Color& tint, const Color& flash) {
    const ItemLook look = _looks->Item(item);
    const Mat4 toScene = glm::scale(world, Vec3(size));
    const Color color = Times(look.Tint, tint);
    std::array<FacePaint, BOX_FACE_COUNT> paint{};
    switch (look.Form) {
    case ItemLook::Shape::Block:
        for (int face = 0; face < BOX_FACE_COUNT; ++face) {
            FacePaint& p = paint[static_cast<std::size_t>(face)];
            p.Source = ModelSource::Faces;
            p.Layer = look.Faces[face == static_cast<int>(BoxFace::Top)      ? 0
                                 : face == static_cast<int>(BoxFace::Bottom) ? 2
                                                                             : 1];
            p.Tint = color;
        }
        AddBox(toScene, Vec3(-0.5f), Vec3(0.5f), paint, light, flash);
        return;
    case ItemLook::Shape::Card: {
        const Mat4 m = Relative(_origin, toScene);
        std::array<Vec3, 4> corners = {Vec3(0, 0.5f, -0.5f), Vec3(0, 0.5f, 0.5f),
                                       Vec3(0, -0.5f, 0.5f), Vec3(0, -0.5f, -0.5f)};
        for (Vec3& c : corners)
            c = Vec3(m * Vec4(c, 1.0f));
        FacePaint p{ModelSource::Atlas, 0.0f, look.Icon, color};
        // Both sides are drawn by the one quad: the model pass does not cull.
        Quad(corners, p, Vec3(light.Sun, light.Torch, 0.9f), flash);
        return;
    }
    case ItemLook::Shape::Flat:
        for (FacePaint& p : paint)
            p.Tint = color;
        AddBox(toScene, Vec3(-0.3f), Vec3(0.3f), paint, light, flash);
        return;
    }
}

void ModelBatch::AddModel(const ModelDraw& model) {
    if (model.RigData == nullptr || model.Pose.Bones.size() != model.RigData->Bones.size())
        return;
    const Rig& rig = *model.RigData;
    const Mat4 toScene = glm::scale(model.World, Vec3(rig.PixelSize));
    const Color flash{model.BlinkColor.r, model.BlinkColor.g, model.BlinkColor.b,
                      std::clamp(model.Blink, 0.0f, 1.0f)};
    const auto boneSpace = [&](int bone) {
        const RigBone& b = rig.Bones[static_cast<std::size_t>(bone)];
        return toScene * model.Pose.Bones[static_cast<std::size_t>(bone)] *
               glm::translate(Mat4(1.0f), -b.Pivot);
    };
    std::array<FacePaint, BOX_FACE_COUNT> paint{};
    const float blockPixels = rig.PixelSize > 0.0f ? 1.0f / rig.PixelSize : 16.0f;
    for (const RigBox& box : rig.Boxes) {
        if (box.IsHead && !model.IsHeadVisible)
            continue;
        const std::array<Vec3, 8> restCorners = BoxCorners(box.From, box.From + box.Size);
        const SkinPartFaces* part = model.SkinLayer >= 0 && !box.SkinPart.empty()
                                        ? _looks->SkinPart(box.SkinPart)
                                        : nullptr;
        for (int face = 0; face < BOX_FACE_COUNT; ++face) {
            FacePaint& p = paint[static_cast<std::size_t>(face)];
            const std::string& texture = box.Faces[static_cast<std::size_t>(face)];
            const int layer = texture.empty() ? -1 : _looks->FaceLayer(texture);
            if (part != nullptr) {
                const Vec4& r = part->Rects[static_cast<std::size_t>(face)];
                p = {ModelSource::Skin, 0.0f, _looks->SkinUv(model.SkinLayer, r), model.Tint};
            } else if (layer >= 0) {
                p = {ModelSource::Faces, static_cast<float>(layer),
                     FaceTileRect(restCorners, face, blockPixels), model.Tint};
            } else {
                p = {ModelSource::Flat, 0.0f, Vec4(0.0f), Times(box.Tint, model.Tint)};
            }
        }
        const Vec3 grow(box.Inflate);
        AddBox(boneSpace(box.Bone), box.From - grow, box.From + box.Size + grow, paint, model.Light,
               flash);
    }
    for (const RigArmorBox& armor : rig.Armor) {
        const std::optional<ArmorLook>& look = model.Armor[static_cast<std::size_t>(armor.Slot)];
        if (!look || (armor.Box.IsHead && !model.IsHeadVisible))
            continue;
        for (int face = 0; face < BOX_FACE_COUNT; ++face) {
            const bool isEnd = face >= static_cast<int>(BoxFace::Top);
            paint[static_cast<std::size_t>(face)] = {
                ModelSource::Flat, 0.0f, Vec4(0.0f),
                Times(isEnd ? look->Trim : look->Main, model.Tint)};
        }
        const Vec3 grow(armor.Box.Inflate);
        AddBox(boneSpace(armor.Box.Bone), armor.Box.From - grow,
               armor.Box.From + armor.Box.Size + grow, paint, model.Light, flash);
    }
    const int anchor = rig.BoneOf(BoneRole::Item);
    if (model.HeldItem != nullptr && anchor >= 0) {
        // The hand holds the lower part of the item, so it reaches out of the fist.
        const float size = rig.ItemSize / rig.PixelSize;
        const Mat4 at = toScene * model.Pose.Bones[static_cast<std::size_t>(anchor)] *
                        glm::translate(Mat4(1.0f), Vec3(0.0f, size * 0.3f, 0.0f));
        AddItem(*model.HeldItem, at, size, model.Light, model.Tint, flash);
    }
}

void ModelBatch::AddCrack(const Vec3& sceneMin, int layer,
                          const std::array<ModelLight, BOX_FACE_COUNT>& faceLight) {
    // A hair larger than the voxel, so the overlay is in front of its faces.
    const Vec3 min = sceneMin - Vec3(0.001f) - _origin;
    const Vec3 max = sceneMin + Vec3(1.001f) - _origin;
    const FacePaint paint{ModelSource::Faces, static_cast<float>(layer), Vec4(0, 0, 1, 1), Color{}};
    const std::array<Vec3, 8> corners = BoxCorners(min, max);
    for (int face = 0; face < BOX_FACE_COUNT; ++face) {
        const ModelLight& light = faceLight[static_cast<std::size_t>(face)];
        Quad(FaceOf(corners, face), paint,
             Vec3(light.Sun, light.Torch, ShadeOf(NORMALS[static_cast<std::size_t>(face)])),
             Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
}

void ModelBatch::AddBillboard(const Vec3& sceneCentre, const Vec3& right, const Vec3& up,
                              const FacePaint& paint, ModelLight light) {
    const Vec3 c = sceneCentre - _origin;
    Quad({c - right + up, c + right + up, c + right - up, c - right - up}, paint,
         Vec3(light.Sun, light.Torch, 1.0f), Color{0.0f, 0.0f, 0.0f, 0.0f});
}

} // namespace hm
