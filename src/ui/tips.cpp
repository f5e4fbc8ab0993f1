// Tips: the draw and the lookup.
#include "ui/tips.h"

#include "platform/engine/engine.h"
#include "platform/loc/localization.h"

namespace hm {

void Tips::Start() {
    if (!_tipT)
        _tipT = GetComponent<Text>();
    // The upper bound is excluded, so the last tip number is one below _maxTips.
    const int n = GetEngine().GetRandom().Range(1, _maxTips);
    _loc = std::string(TipName) + std::to_string(n);
    if (Text* text = _tipT.Get())
        text->Value = _localization ? _localization->Get(_loc) : _loc;
}

} // namespace hm
