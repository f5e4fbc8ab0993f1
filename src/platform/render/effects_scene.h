// EffectsScene: what the world pass draws besides terrain this frame: posed models, dropped
// items and crack overlays, gathered by the client and read by the model renderer.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/model_batch.h"

namespace hm {

struct ItemDefinition;

struct ItemDraw {
    const ItemDefinition* Item = nullptr;
    Mat4 World{1.0f};   // scene space, the item's centre
    float Size = 0.25f; // blocks across
    ModelLight Light;
};

struct CrackDraw {
    Vec3 SceneMin{0.0f}; // the voxel's minimum corner in scene space
    int Stage = 0;       // 0..7
    std::array<ModelLight, BOX_FACE_COUNT> FaceLight{};
};

class EffectsScene {
public:
    // Keeps the models' pose storage for the next frame, so gathering allocates nothing once
    // the scene has settled.
    void Clear() {
        _modelCount = 0;
        Items.clear();
        Cracks.clear();
    }
    ModelDraw& AddModel() {
        if (_modelCount == _models.size())
            _models.emplace_back();
        ModelDraw& draw = _models[_modelCount++];
        std::vector<Mat4> bones = std::move(draw.Pose.Bones);
        draw = ModelDraw{};
        draw.Pose.Bones = std::move(bones);
        return draw;
    }
    std::span<const ModelDraw> Models() const { return {_models.data(), _modelCount}; }

    std::vector<ItemDraw> Items;
    std::vector<CrackDraw> Cracks;
    // The voxel world's floating origin: particles live in world positions.
    DVec3 Pivot{0.0};

private:
    std::vector<ModelDraw> _models;
    std::size_t _modelCount = 0;
};

} // namespace hm
