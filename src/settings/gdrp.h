// GDRP: the consent panel of the first launches, shown until the player accepts it.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class AdsSdk;
class Browser;

class GDRP : public Component {
public:
    // `ads` and `browser` may be null (bare test scenes): their part is then skipped.
    GDRP(Ref<GameObject> panel, std::string policyUrl, Browser* browser, AdsSdk* ads)
        : panel(panel), _policyUrl(std::move(policyUrl)), _browser(browser), _ads(ads) {}

    void Start() override;

    // Accept: the panel goes and does not come back, and the ads SDK learns of the consent.
    void Close();
    void OpenPolicy();
    // Leaves without an answer, so the panel shows again next time.
    void Exit();

    Ref<GameObject> panel;

private:
    std::string _policyUrl;
    Browser* _browser;
    AdsSdk* _ads;
};

} // namespace hm
