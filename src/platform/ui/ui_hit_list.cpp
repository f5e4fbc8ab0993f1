// UIHitList: one layout pass over the canvases, then hit tests against its rectangles.
#include "platform/ui/ui_hit_list.h"

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_frame.h"

namespace hm {

// Build flattens the canvas trees into a list of screen rectangles, and Hit and HitAll then read
// that list from the back without touching the hierarchy. Walk visits each object before its
// children and hands down the frame, the mask clip and the blocking flag by value, so what one
// branch changes never reaches its siblings. Entries hold a Ref, which lets the hit tests pass
// over objects that have died since the build.
void UIHitList::Build(const Engine& engine) {
    _entries.clear();
    Canvas::CollectRootCanvases(engine, _canvases);
    for (const Canvas* canvas : _canvases)
        Walk(canvas->GetGameObject(), canvas->RootFrame(), canvas, {}, false, true);
}

void UIHitList::Walk(GameObject& go, const UIFrame& parent, const Canvas* root, Rect clip,
                     bool hasClip, bool blocks) {
    // An inactive object takes its whole subtree out of the list, while a disabled component
    // further down only loses its own effect.
    if (!go.ActiveSelf())
        return;
    const RectTransform* rect = RectTransform::Of(go);
    const Graphic* graphic = nullptr;
    const CanvasGroup* group = nullptr;
    bool isMask = false;
    if (rect) {
        const RectTransform::Siblings& siblings = rect->CachedSiblings();
        graphic = siblings.graphic;
        group = siblings.group;
        isMask = siblings.isMask;
    } else {
        // A plain grouping object: rare in an interface, so it is simply searched.
        group = go.GetComponent<CanvasGroup>();
        isMask = go.GetComponent<RectMask>() != nullptr;
    }
    // The cache holds pointers regardless of state; what is disabled or dying counts as absent.
    if (rect && !rect->IsEnabled())
        rect = nullptr;
    if (graphic && (graphic->IsDestroyed() || !graphic->IsEnabled()))
        graphic = nullptr;
    if (group && (group->IsDestroyed() || !group->IsEnabled()))
        group = nullptr;
    if (isMask) {
        // The cache records only that a mask exists, so the component is fetched again to read
        // whether it is enabled.
        const RectMask* mask = go.GetComponent<RectMask>();
        isMask = mask && mask->IsEnabled();
    }

    const Vec3 scale = go.GetTransform().LocalScale();
    // RootFrame is already the root canvas's own frame; deriving a child frame from it would apply
    // the canvas object's own rectangle and scale on top.
    const UIFrame frame = root && &root->GetGameObject() == &go
                              ? parent
                              : RectTransform::ChildFrame(parent, rect, {scale.x, scale.y});
    if (group)
        blocks =
            group->IgnoreParentGroups ? group->BlocksRaycasts : blocks && group->BlocksRaycasts;

    const Rect area = frame.ScreenRect();
    if (blocks && graphic && graphic->RaycastTarget && (rect || root)) {
        const Rect hitArea = hasClip ? IntersectRects(area, clip) : area;
        if (hitArea.width > 0.0f && hitArea.height > 0.0f)
            _entries.push_back({hitArea, Ref<GameObject>(go)});
    }
    // Done after the object's own entry is added, so a mask cuts its descendants but not its own
    // graphic. Nested masks intersect: a clip over x 0 to 100 and a mask over 50 to 150 leave 50
    // to 100.
    if (isMask) {
        clip = hasClip ? IntersectRects(clip, area) : area;
        hasClip = true;
    }
    for (Transform* child : go.GetTransform().Children())
        Walk(child->GetGameObject(), frame, nullptr, clip, hasClip, blocks);
}

GameObject* UIHitList::Hit(Vec2 screenPoint) const {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->Area.Contains(screenPoint)) {
            // Skips an object destroyed since the build instead of handing out a dangling one.
            if (GameObject* go = it->Object.Get())
                return go;
        }
    }
    return nullptr;
}

void UIHitList::HitAll(Vec2 screenPoint, std::vector<GameObject*>& out) const {
    out.clear();
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->Area.Contains(screenPoint)) {
            if (GameObject* go = it->Object.Get())
                out.push_back(go);
        }
    }
}

} // namespace hm
