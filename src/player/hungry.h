// Hungry: the player's hunger clock — hunger falls while the world is in survival mode, and
// once it is empty life falls until the player dies.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class PlayerAvatar;
class PlayerBarsUI;

class Hungry : public Component {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "HungryLink";

    // ---- scene values ----
    int _decreaseHungryCount = 1;
    float _timeToDecreaseHungry = 1.0f;
    int _decreaseHealthCount = 1;
    float _timeToDecreaseHealth = 1.0f;

    void Start() override;
    void Update() override;

    // Eats something worth `addValue` hunger points.
    void SatisfyHungry(int addValue);

    float CurrentHungryTime() const { return _currentHungryTime; }
    float CurrentHealthTime() const { return _currentHealthTime; }

private:
    void StarvationTick(float dt);
    void HungerTick(float dt);

    Ref<PlayerBarsUI> _playerBarsUI;
    Ref<PlayerAvatar> _player;
    float _currentHungryTime = 0.0f;
    float _currentHealthTime = 0.0f;
};

} // namespace hm
