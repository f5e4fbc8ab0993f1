// LocalizedText: looking the term up again on every language switch.
#include "ui/localized_text.h"

#include "platform/loc/localization.h"

namespace hm {

void LocalizedText::OnEnable() {
    Refresh();
    if (_localization != nullptr)
        _languageChanged = Subscription(_localization->OnLanguageChanged,
                                        [this](const std::string&) { Refresh(); });
}

void LocalizedText::OnDisable() {
    _languageChanged = Subscription();
}

void LocalizedText::Refresh() {
    if (Text* text = _text.Get())
        text->Value = _localization != nullptr ? _localization->Get(_term) : _term;
}

} // namespace hm
