// VersionText: the label that shows which version of the game is running.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

namespace hm {

class VersionText : public Component {
public:
    // Left empty, the text is the one on the same object.
    explicit VersionText(Ref<Text> text = {}, std::string versionText = "Hollowmere 3D {0}")
        : _versionText(std::move(versionText)), _text(text) {}

    // The project's version as the build knows it ("0.1.0").
    static std::string_view ApplicationVersion();

    // The text becomes the format with "{0}" replaced by the version.
    void Awake() override;

private:
    std::string _versionText;
    Ref<Text> _text;
};

} // namespace hm
