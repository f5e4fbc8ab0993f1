// CanvasGroup: the combined values of the groups on an object and its parents.
#include "platform/ui/canvas_group.h"

#include "platform/engine/game_object.h"

namespace hm {

namespace {
// Calls `f(group)` from `go` upwards until a group ignores its parents or `f` returns false.
template <class F>
void ForEachGroup(const GameObject& go, F&& f) {
    for (const Transform* t = &go.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
        if (!group || !group->IsEnabled())
            continue;
        if (!f(*group) || group->IgnoreParentGroups)
            return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    float alpha = 1.0f;
    ForEachGroup(go, [&](const CanvasGroup& g) {
        alpha *= g.Alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& go) {
    bool result = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return result = g.Interactable; });
    return result;
}

bool CanvasGroup::IsBlockingRaycasts(const GameObject& go) {
    bool result = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { return result = g.BlocksRaycasts; });
    return result;
}

} // namespace hm
