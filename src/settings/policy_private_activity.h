// PolicyPrivateActivity: the privacy panel shown on the very first launch only.
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class PolicyPrivateActivity : public Component {
public:
    static constexpr std::string_view HAS_PLAYED_KEY = "HasPlayed";

    explicit PolicyPrivateActivity(Ref<GameObject> policyPrivacyPanel = {})
        : PolicyPrivacyPanel(policyPrivacyPanel) {}

    // The key is written as the panel opens, so a player who quits from it is not asked again.
    void Awake() override;
    // The panel's button.
    void ClosePanel();

    int hasPlayed = 0;
    Ref<GameObject> PolicyPrivacyPanel;
};

} // namespace hm
