// EnemyStatsVisualisator: shown on each hit for two seconds, hidden at once by a kill.
#include "creatures/enemy_stats_visualisator.h"

#include <utility>

#include "platform/engine/time.h"
#include "platform/loc/localization.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hm {

// Drives the bar through the canvas group's alpha. ShowEnemyStats makes it visible, fills it and
// restarts a countdown; Update runs that countdown and hides the bar when it reaches zero, while
// HideEnemyStats may also be called earlier. Each widget is checked before use, so a missing one
// skips only its own part.
EnemyStatsVisualisator::EnemyStatsVisualisator(Ref<Text> nameText, Ref<Slider> healthSlider,
                                               Ref<CanvasGroup> group,
                                               const Localization* localization)
    : _nameT(std::move(nameText)), _healthS(std::move(healthSlider)), _canvasG(std::move(group)),
      _localization(localization) {}

void EnemyStatsVisualisator::Start() {
    // A hit shown before Start has already set _isShow, and hiding here would blank that bar.
    if (CanvasGroup* group = _canvasG.Get(); group != nullptr && !_isShow)
        group->Alpha = OffCanvasVisible;
}

void EnemyStatsVisualisator::ShowEnemyStats(int currentHealth, int maxHealth,
                                            std::string_view name) {
    if (CanvasGroup* group = _canvasG.Get())
        group->Alpha = OnCanvasVisible;
    // The time is reset, not added: a second hit 1.5 seconds after the first hides the bar at 3.5
    // seconds, not 4.
    _timer = TimeToOffShow;
    _isShow = true;
    if (Slider* slider = _healthS.Get()) {
        slider->SetMaxValue(static_cast<float>(maxHealth));
        slider->SetValue(static_cast<float>(currentHealth));
    }
    // Without a localization the term itself is shown.
    _loc = _localization != nullptr ? _localization->Get(name) : std::string(name);
    if (Text* text = _nameT.Get())
        text->Value = _loc;
}

void EnemyStatsVisualisator::HideEnemyStats() {
    _showTween.Kill();
    if (CanvasGroup* group = _canvasG.Get())
        group->Alpha = OffCanvasVisible;
    _isShow = false;
}

void EnemyStatsVisualisator::Update() {
    if (!_isShow)
        return;
    _timer -= GetTime().deltaTime;
    if (_timer <= 0.0f)
        HideEnemyStats();
}

} // namespace hm
