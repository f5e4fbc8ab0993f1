// AvatarPainter: the player's figure posed, dressed and framed for the avatar view.
#include "app/client/avatar_painter.h"

#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "app/client/world_effects.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/model_renderer.h"
#include "platform/ui/rect_transform.h"
#include "player/avatar_view.h"

namespace hm {

void AvatarPainter::Paint(const Scene* scene, WorldEffects& effects, ModelRenderer& models,
                          const TextureArray& faces, int screenWidth, int screenHeight) {
    if (scene == nullptr)
        return;
    std::vector<AvatarView*> views;
    scene->FindAllComponents(views);
    bool isDrawn = false;
    for (AvatarView* view : views) {
        if (!view->IsShown())
            continue;
        CameraImage* picture = view->Picture();
        const RectTransform* rect = picture->GetGameObject().GetComponent<RectTransform>();
        if (rect == nullptr)
            continue;
        const Rect onScreen = rect->ScreenRect();
        const int width = static_cast<int>(std::lround(onScreen.width));
        const int height = static_cast<int>(std::lround(onScreen.height));
        if (width <= 0 || height <= 0)
            continue;
        if (!_target || _target->Width() != width || _target->Height() != height) {
            if (_isTargetRefused)
                continue;
            std::string error;
            _target = RenderTarget::Create(width, height, error);
            if (!_target) {
                // Said once: the window stays usable without its picture of the player.
                std::fprintf(stderr, "hollowmere: no avatar view: %s\n", error.c_str());
                _isTargetRefused = true;
                continue;
            }
        }
        ModelDraw draw;
        if (!effects.PoseModel(*view->Body(), draw))
            continue;
        const AvatarView::Lens& lens = view->GetLens();
        // The figure alone at the origin, whatever the world around the player is.
        draw.World =
            glm::rotate(Mat4(1.0f), glm::radians(180.0f + lens.FigureTurn), Vec3(0.0f, 1.0f, 0.0f));
        // The first-person view hides the head in the world, never in the picture.
        draw.IsHeadVisible = true;
        draw.IsViewModel = false;
        draw.Blink = 0.0f;
        Camera camera;
        camera.Position = Vec3(0.0f, lens.Height, -lens.Distance);
        camera.Yaw = 0.0f;
        camera.FieldOfView = lens.FieldOfView;
        camera.Near = 0.1f;
        camera.Far = lens.Distance * 4.0f;
        models.DrawAvatar(draw, camera, *_target, faces);
        picture->Texture = _target->ColorTexture();
        picture->PixelWidth = width;
        picture->PixelHeight = height;
        view->CountDraw();
        isDrawn = true;
        // One target: a second view on display at once would overwrite the first's picture.
        break;
    }
    if (isDrawn)
        RenderTarget::BindScreen(screenWidth, screenHeight);
}

} // namespace hm
