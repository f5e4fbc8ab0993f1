// FaceBookLink: the button that opens the maker's social page.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace hm {

class Browser;

class FaceBookLink : public Component {
public:
    // The address comes from OutsideLinks; a null browser opens nothing.
    FaceBookLink(std::string url, Browser* browser) : FB_URL(std::move(url)), _browser(browser) {}

    void OpenFaceBook();

    const std::string FB_URL;

private:
    Browser* _browser;
};

} // namespace hm
