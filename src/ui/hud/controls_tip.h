// ControlsTip: the keyboard and mouse keys, shown once on the game's first world start and
// faded away after a while.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/canvas_group.h"

namespace hm {

class ControlsTip : public Component {
public:
    // The store key that remembers the tip was shown, so later starts go without it.
    static constexpr std::string_view SHOWN_KEY = "ControlsTipShown";
    static constexpr float SHOW_SECONDS = 12.0f;
    static constexpr float FADE_SECONDS = 1.0f;
    // The text, one key per line.
    static constexpr std::string_view KEYS_TEXT =
        "W A S D  walk        mouse  look (click the world to take the pointer)\n"
        "space  jump          shift  run        F  fly (creative)\n"
        "R / C  fly up / down          left button  break        right button  place\n"
        "1 - 8, wheel  quick slot      E  inventory      F5  view      Esc  pause";

    explicit ControlsTip(Ref<CanvasGroup> group = {}) : _group(group) {}

    void Start() override;
    void Update() override;
    bool IsShowing() const { return _isShowing; }

private:
    Ref<CanvasGroup> _group;
    bool _isShowing = false;
    float _shownFor = 0.0f;
};

} // namespace hm
