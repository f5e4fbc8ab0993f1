// The first world start's controls tip.
#include "ui/hud/controls_tip.h"

#include "core/game_save.h"
#include "platform/engine/engine.h"
#include "platform/store/key_value_store.h"

namespace hm {

void ControlsTip::Start() {
    KeyValueStore* store = GameSave::GetStore();
    _isShowing = store != nullptr && !store->HasKey(SHOWN_KEY);
    GetGameObject().SetActive(_isShowing);
    if (_isShowing)
        store->SetInt(SHOWN_KEY, 1);
}

void ControlsTip::Update() {
    if (!_isShowing)
        return;
    // Unscaled: the tip goes on time even while an ad holds the game clock.
    _shownFor += GetTime().unscaledDeltaTime;
    if (CanvasGroup* group = _group.Get())
        group->Alpha = Clamp01((SHOW_SECONDS + FADE_SECONDS - _shownFor) / FADE_SECONDS);
    if (_shownFor >= SHOW_SECONDS + FADE_SECONDS) {
        _isShowing = false;
        GetGameObject().SetActive(false);
    }
}

} // namespace hm
