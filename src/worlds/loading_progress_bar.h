// LoadingProgressBar: the loading screen's bar, filled as far as the hand-over to the menu has
// come.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/rect_transform.h"
#include "worlds/main_menu_loader.h"

namespace hm {

class LoadingProgressBar : public Component {
public:
    // `fill` is stretched from the left edge of its parent over `width`.
    LoadingProgressBar(Ref<MainMenuLoader> loader, Ref<RectTransform> fill, float width)
        : _loader(loader), _fill(fill), _width(width) {}

    void Update() override {
        const MainMenuLoader* loader = _loader.Get();
        if (RectTransform* fill = _fill.Get())
            fill->SizeDelta.x = _width * (loader != nullptr ? loader->Progress() : 1.0f);
    }

private:
    Ref<MainMenuLoader> _loader;
    Ref<RectTransform> _fill;
    float _width;
};

} // namespace hm
