// The two meters' bars.
#include "player/player_bars_ui.h"

#include <algorithm>

namespace hm {

// Sets the health and hunger sliders. Init must come before Set, since it fixes the range from 0
// to v; Set then moves only the value, so -3 shows as 0. A missing slider is skipped.
void PlayerBarsUI::Init(Slider* bar, int v) {
    if (bar == nullptr)
        return;
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(static_cast<float>(v));
    bar->SetValue(static_cast<float>(v));
}

void PlayerBarsUI::Set(Slider* bar, int v) {
    if (bar != nullptr)
        bar->SetValue(static_cast<float>(std::max(0, v)));
}

void PlayerBarsUI::InitHealth(int v) {
    Init(_healthSl.Get(), v);
}

void PlayerBarsUI::SetHealth(int v) {
    Set(_healthSl.Get(), v);
}

void PlayerBarsUI::InitHungry(int v) {
    Init(_hungrySl.Get(), v);
}

void PlayerBarsUI::SetHungry(int v) {
    Set(_hungrySl.Get(), v);
}

} // namespace hm
