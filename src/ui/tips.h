// Tips: a random loading tip on the loading screen.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

namespace hm {

class Localization;

class Tips : public Component {
public:
    static constexpr std::string_view TipName = "loadingtip";

    // Left empty, the text is the one on the same object.
    explicit Tips(Ref<Text> tipT = {}, int maxTips = 6) : _tipT(tipT), _maxTips(maxTips) {}

    // Where the tip is looked up; without one the term itself is shown.
    void SetLocalization(const Localization* localization) { _localization = localization; }

    // Picks "loadingtip<n>" with n from 1 to maxTips - 1 and shows it.
    void Start() override;
    // The term shown, empty before start.
    const std::string& Term() const { return _loc; }

private:
    Ref<Text> _tipT;
    int _maxTips;
    std::string _loc;
    const Localization* _localization = nullptr;
};

} // namespace hm
