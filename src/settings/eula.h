// EULA: the button that opens the maker's privacy-policy page.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace hm {

class Browser;

class EULA : public Component {
public:
    // The address comes from OutsideLinks; a null browser opens nothing.
    EULA(std::string url, Browser* browser) : EULA_URL(std::move(url)), _browser(browser) {}

    void OpenEULA();

    const std::string EULA_URL;

private:
    Browser* _browser;
};

} // namespace hm
