// EnemyStatsVisualisator: the HUD bar with the name and health of the creature hit last.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween.h"

namespace hm {

class CanvasGroup;
class Localization;
class Slider;
class Text;

class EnemyStatsVisualisator : public Component {
public:
    static constexpr std::string_view LINK_NAME = "EnemyStatsVisualisatorLink";
    static constexpr float OffCanvasVisible = 0.0f;
    static constexpr float OnCanvasVisible = 1.0f;
    // Seconds the bar stays after a hit.
    static constexpr float TimeToOffShow = 2.0f;

    EnemyStatsVisualisator(Ref<Text> nameText, Ref<Slider> healthSlider, Ref<CanvasGroup> group,
                           const Localization* localization);

    void ShowEnemyStats(int currentHealth, int maxHealth, std::string_view name);
    void HideEnemyStats();

    bool IsShown() const { return _isShow; }
    // The localized name on show, for the dump and tests.
    const std::string& ShownName() const { return _loc; }

    void Start() override;
    void Update() override;

private:
    Ref<Text> _nameT;
    Ref<Slider> _healthS;
    Ref<CanvasGroup> _canvasG;
    Tween _showTween;
    float _timer = 0.0f;
    bool _isShow = false;
    std::string _loc;
    const Localization* _localization = nullptr;
};

} // namespace hm
