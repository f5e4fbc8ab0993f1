// CanvasDrawer: the widget tree to quads.
#include "platform/render/canvas_drawer.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/font_atlas.h"
#include "platform/ui/camera_image.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace hm {

namespace {

// Turns a canvas's object tree into draw-list quads, depth first. Build resets the list, stores
// the screen height and starts Visit at the root; Visit settles an object's alpha, has
// DrawGraphics emit its own quads, then recurses into its children inside the object's clip.
// Frames arrive with y up and leave through ToList and ToListRect with y down, both of which read
// the stored height, so they are only meaningful once Build has set it.
Color WithAlpha(Color color, float alpha) {
    color.a *= alpha;
    return color;
}

TextStyle StyleOf(const Text& text) {
    TextStyle style;
    style.FontSize = text.FontSize;
    // The alignment value counts row by row through a 3 x 3 grid: 5 gives horizontal 5 % 3 = 2 and
    // vertical 5 / 3 = 1. The clamps keep a value outside 0..8 within the enums, so 9 gives
    // vertical 2 instead of 3.
    const int alignment = static_cast<int>(text.Alignment);
    style.Horizontal = static_cast<TextHorizontal>(std::clamp(alignment % 3, 0, 2));
    style.Vertical = static_cast<TextVertical>(std::clamp(alignment / 3, 0, 2));
    return style;
}

// The largest rectangle of the sprite's proportions centred in `rect`.
Rect Fit(const Rect& rect, float aspect) {
    // Without a usable proportion or height the divisions below have no meaning, so the rectangle
    // is returned as it is.
    if (aspect <= 0.0f || rect.height <= 0.0f)
        return rect;
    // A rectangle too wide for the sprite keeps its height: 200 x 100 with aspect 1 becomes 100 x
    // 100, moved right by 50.
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        return {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
    }
    // Otherwise the width is kept: 100 x 200 with aspect 2 becomes 100 x 50, moved by 75 along y.
    const float height = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
}

} // namespace

CanvasDrawer::CanvasDrawer(const AssetManifest& manifest, const FontAtlas& font)
    : _manifest(manifest), _font(font) {}

void CanvasDrawer::Build(const Canvas& canvas, UiDrawList& list) {
    list.Clear();
    list.SetAtlas(_manifest.AtlasWidth, _manifest.AtlasHeight,
                  _manifest.FindSprite("Textures/UI/White"));
    if (!canvas.IsActiveAndEnabled())
        return;
    // Must be set before Visit, since each transform and clip rectangle below is flipped with it.
    _screenHeight = canvas.ScreenSize().y;
    Visit(canvas.GetGameObject(), canvas.RootFrame(), 1.0f, list);
}

UiTransform CanvasDrawer::ToList(const UIFrame& frame) const {
    // Local units run x right and y down from the rectangle's top-left corner.
    const float top = frame.Origin.y + frame.LocalSize.y * frame.Scale.y;
    // The origin is the frame's lower-left corner, so its top edge is found first and then
    // flipped: origin y 100, local height 50 and scale 2 put the top at 200, which is 880 on a
    // 1080-high screen.
    return {{frame.Origin.x, _screenHeight - top}, {frame.Scale.x, 0.0f}, {0.0f, frame.Scale.y}};
}

Rect CanvasDrawer::ToListRect(const Rect& screen) const {
    // The result's y is the top edge: y 100 and height 50 on a 1080-high screen give 930.
    return {screen.x, _screenHeight - (screen.y + screen.height), screen.width, screen.height};
}

void CanvasDrawer::Visit(const GameObject& go, const UIFrame& frame, float alpha,
                         UiDrawList& list) {
    // Group alphas multiply down the tree: 0.5 inside 0.5 draws at 0.25, or at 0.5 when the inner
    // group ignores its parents. Alpha is passed by value, so a group affects its own object and
    // descendants but not its siblings.
    if (const CanvasGroup* group = go.GetComponent<CanvasGroup>();
        group != nullptr && group->IsActiveAndEnabled())
        alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Drawn before the clip is pushed, so a mask cuts its children but not the graphics on its own
    // object.
    DrawGraphics(go, frame, alpha, list);
    const RectMask* mask = go.GetComponent<RectMask>();
    const bool isMasking = mask != nullptr && mask->IsActiveAndEnabled();
    if (isMasking)
        list.PushClip(ToListRect(frame.ScreenRect()));
    for (const Transform* child : go.GetTransform().Children()) {
        const GameObject& childObject = child->GetGameObject();
        // Checking the object's own flag is enough, because the walk never descends into an
        // inactive parent.
        if (!childObject.ActiveSelf() || childObject.IsDestroyed())
            continue;
        const Vec3 scale = child->LocalScale();
        Visit(childObject,
              RectTransform::ChildFrame(frame, RectTransform::Of(childObject), {scale.x, scale.y}),
              alpha, list);
    }
    // isMasking was read once before the children, so each push is matched by exactly one pop.
    if (isMasking)
        list.PopClip();
}

// Emits one object's quads in a fixed order: image, camera picture, text. Text therefore lies over
// an image on the same object. Geometry is given in local units, from (0, 0) to LocalSize, and the
// transform places it on the screen.
void CanvasDrawer::DrawGraphics(const GameObject& go, const UIFrame& frame, float alpha,
                                UiDrawList& list) {
    const Rect local{0.0f, 0.0f, frame.LocalSize.x, frame.LocalSize.y};
    const UiTransform transform = ToList(frame);
    if (const Image* image = go.GetComponent<Image>(); image && image->IsEnabled()) {
        const Color tint = WithAlpha(image->Tint, alpha);
        if (image->Sprite.empty()) {
            list.AddRect(local, tint, transform);
        } else if (const SpriteRecord* sprite = _manifest.FindSprite(image->Sprite)) {
            // A filled image has no slicing choice of its own, so the sprite's left border
            // decides: above 0 it is sliced, otherwise it is stretched whole.
            const bool isSliced = image->Type == ImageType::Sliced ||
                                  (image->Type == ImageType::Filled && sprite->BorderLeft > 0);
            SpriteFill fill;
            if (image->Type == ImageType::Filled)
                fill.Amount = image->FillAmount;
            // Proportions are kept for simple images only; sliced and filled ones always take the
            // full rectangle.
            const Rect rect = image->PreserveAspect && image->Type == ImageType::Simple
                                  ? Fit(local, static_cast<float>(sprite->Width) /
                                                   static_cast<float>(sprite->Height))
                                  : local;
            list.AddSprite(rect, *sprite, tint,
                           isSliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple,
                           BorderUnitsPerSpritePixel, fill, transform);
        } else {
            // insert reports true only for a name not yet in the set, so a canvas rebuilt again
            // and again logs each missing sprite once per drawer.
            if (_reportedMissing.insert(image->Sprite).second)
                Log::Warning("interface sprite \"" + image->Sprite + "\" is not in the atlas");
            list.AddRect(local, WithAlpha(MISSING_SPRITE, alpha), transform);
        }
    }
    if (const CameraImage* view = go.GetComponent<CameraImage>();
        view && view->IsEnabled() && view->Texture != 0) {
        // A bottom-up picture has its first row at the bottom, so the two v coordinates are
        // swapped to show it upright.
        const Vec4 uv =
            view->IsBottomUp ? Vec4(0.0f, 1.0f, 1.0f, 0.0f) : Vec4(0.0f, 0.0f, 1.0f, 1.0f);
        list.AddQuad(local, uv, WithAlpha(view->Tint, alpha), UiSource::Texture, view->Texture,
                     transform);
    }
    if (const Text* text = go.GetComponent<Text>();
        text && text->IsEnabled() && !text->Value.empty())
        list.AddText(_font, text->Value, local, StyleOf(*text), WithAlpha(text->Tint, alpha),
                     transform);
}

} // namespace hm
