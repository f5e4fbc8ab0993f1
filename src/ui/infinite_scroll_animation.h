// InfiniteScrollAnimation: picture strips that drift sideways behind a screen for ever, each one
// jumping round behind the others once it has drifted out of sight.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class GameObject;

class InfiniteScrollAnimation : public Component {
public:
    // Horizontal anchored positions in interface units. The jump and the two limits are signed,
    // so the strips may drift either way: a strip is moved by `AddXPosition` (and hidden) once its
    // x reaches `NeedRemoveBackgroundXPos`, and shown again once a hidden strip's x reaches
    // `NeedActiveBackgroundXPos`.
    struct Settings {
        float MoveSpeed = 0.0f; // units per second of game time
        float AddXPosition = 11643.9f;
        float NeedRemoveBackgroundXPos = -3600.0f;
        float NeedActiveBackgroundXPos = 3600.0f;
    };

    // Each strip needs a RectTransform; a strip without one, or destroyed, is passed over.
    InfiniteScrollAnimation(std::vector<Ref<GameObject>> strips, Settings settings)
        : _backgrounds(std::move(strips)), _settings(settings) {}

    void Update() override;

    const Settings& GetSettings() const { return _settings; }
    const std::vector<Ref<GameObject>>& Strips() const { return _backgrounds; }

private:
    std::vector<Ref<GameObject>> _backgrounds;
    Settings _settings;
};

} // namespace hm
