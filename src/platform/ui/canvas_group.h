// CanvasGroup: opacity and input switches for an object and everything below it.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class GameObject;

// Groups combine down the hierarchy: alphas multiply, the two switches must all be on. A
// group with IgnoreParentGroups stops the combination at itself. Disabled groups count for
// nothing.
class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    // Off: widgets below ignore presses but still catch them (nothing behind reacts).
    bool Interactable = true;
    // Off: the hit test sees through everything below, to whatever lies behind.
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    static float EffectiveAlpha(const GameObject& go);
    static bool IsInteractable(const GameObject& go);
    static bool IsBlockingRaycasts(const GameObject& go);
};

} // namespace hm
