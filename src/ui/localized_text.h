// LocalizedText: a text that shows a term in the current language and follows a switch of the
// language while it is enabled.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

namespace hm {

class Localization;

class LocalizedText : public Component {
public:
    // Without a localization the term itself is shown.
    LocalizedText(Ref<Text> text, std::string term, Localization* localization)
        : _text(text), _term(std::move(term)), _localization(localization) {}

    void OnEnable() override;
    void OnDisable() override;

    const std::string& Term() const { return _term; }

private:
    void Refresh();

    Ref<Text> _text;
    std::string _term;
    Localization* _localization;
    Subscription _languageChanged;
};

} // namespace hm
