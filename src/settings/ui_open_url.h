// UIOpenURL: a button that opens whatever address its scene gives it.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace hm {

class Browser;

class UIOpenURL : public Component {
public:
    static constexpr std::string_view NO_URL = "none";

    explicit UIOpenURL(Browser* browser, std::string url = std::string(NO_URL))
        : OpenURL(std::move(url)), _browser(browser) {}

    // An empty address or "none" marks a button with no page yet: nothing opens.
    void DoOpenURL();

    std::string OpenURL;

private:
    Browser* _browser;
};

} // namespace hm
