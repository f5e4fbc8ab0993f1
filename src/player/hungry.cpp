// The hunger and starvation clocks.
#include "player/hungry.h"

#include <string>

#include "audio/sound_manager.h"
#include "core/game_installer.h"
#include "platform/engine/engine.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "player/player_bars_ui.h"
#include "worlds/world_settings.h"

namespace hm {

// Drains the player's hunger outside creative mode and, once it is gone, the player's life. Update
// picks one of two countdowns each frame by the avatar's current hunger; when one runs out it
// changes the avatar, copies the resulting value to the bars and restarts. SatisfyHungry raises
// hunger, which makes the next Update leave starvation if the value is above zero.
void Hungry::Start() {
    _playerBarsUI = GameInstaller::Link<PlayerBarsUI>();
    _player = GetComponent<PlayerAvatar>();
    _currentHungryTime = _timeToDecreaseHungry;
    _currentHealthTime = _timeToDecreaseHealth;
    if (PlayerBarsUI* bars = _playerBarsUI.Get(); bars != nullptr && !_player.IsEmpty())
        bars->InitHungry(_player->GetCurrentHungry());
}

void Hungry::Update() {
    const WorldSettings* settings = WorldSettings::Instance();
    // Missing settings do not stop the clocks; only creative mode does.
    if (settings != nullptr && settings->Mode == GameMode::CreativeMode)
        return;
    PlayerAvatar* player = _player.Get();
    if (player == nullptr)
        return;
    // Only one clock runs in a frame; each keeps what it had left while the other runs.
    const float dt = GetTime().deltaTime;
    if (player->GetCurrentHungry() <= 0)
        StarvationTick(dt);
    else
        HungerTick(dt);
}

void Hungry::StarvationTick(float dt) {
    _currentHealthTime -= dt;
    if (_currentHealthTime > 0.0f)
        return;
    PlayerAvatar& player = *_player;
    player.Damage(_decreaseHealthCount);
    if (PlayerBarsUI* bars = _playerBarsUI.Get())
        bars->SetHealth(player.GetLife());
    _currentHealthTime = _timeToDecreaseHealth;
}

void Hungry::HungerTick(float dt) {
    _currentHungryTime -= dt;
    if (_currentHungryTime > 0.0f)
        return;
    PlayerAvatar& player = *_player;
    player.ChangeHungry(-_decreaseHungryCount);
    if (PlayerBarsUI* bars = _playerBarsUI.Get())
        bars->SetHungry(player.GetCurrentHungry());
    // Restarts from the full interval and drops any overshoot: with an interval of 1 and frames of
    // 0.4, hunger falls every third frame, after 1.2 seconds. A long frame still costs one step.
    _currentHungryTime = _timeToDecreaseHungry;
}

// Eating resets neither clock.
void Hungry::SatisfyHungry(int addValue) {
    SoundManager::PlaySound("eat" + std::to_string(GetEngine().GetRandom().Range(1, 3)));
    if (PlayerAvatar* player = _player.Get()) {
        player->ChangeHungry(addValue);
        if (PlayerBarsUI* bars = _playerBarsUI.Get())
            bars->SetHungry(player->GetCurrentHungry());
    }
}

} // namespace hm
