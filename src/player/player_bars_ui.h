// PlayerBarsUI: the HUD's health and hunger bars.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/slider.h"

namespace hm {

class PlayerBarsUI : public Component {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "PlayerBarsUILink";

    PlayerBarsUI(Ref<Slider> healthSl = {}, Ref<Slider> hungrySl = {})
        : _healthSl(healthSl), _hungrySl(hungrySl) {}

    // A full bar of v.
    void InitHealth(int v);
    // Never below 0: a player struck past death still shows an empty bar.
    void SetHealth(int v);
    void InitHungry(int v);
    void SetHungry(int v);

    Slider* HealthBar() const { return _healthSl.Get(); }
    Slider* HungryBar() const { return _hungrySl.Get(); }

private:
    static void Init(Slider* bar, int v);
    static void Set(Slider* bar, int v);

    Ref<Slider> _healthSl;
    Ref<Slider> _hungrySl;
};

} // namespace hm
