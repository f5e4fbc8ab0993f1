// AvatarPainter: draws every avatar view on display (the inventory's picture of the player)
// into an off-screen target of its on-screen size, before the interface that shows it.
#pragma once

#include <memory>

#include "platform/render/render_target.h"

namespace hm {

class ModelRenderer;
class Scene;
class TextureArray;
class WorldEffects;

class AvatarPainter {
public:
    // GL context current. Leaves the screen bound at `screenWidth` × `screenHeight`.
    void Paint(const Scene* scene, WorldEffects& effects, ModelRenderer& models,
               const TextureArray& faces, int screenWidth, int screenHeight);

private:
    std::unique_ptr<RenderTarget> _target;
    bool _isTargetRefused = false;
};

} // namespace hm
