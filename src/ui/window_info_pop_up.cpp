// WindowInfoPopUp: open with a term and two callbacks, close back to what was hidden.
#include "ui/window_info_pop_up.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/loc/localization.h"
#include "ui/button_handler.h"

namespace hm {

// Shows a text in a panel and pairs each opening with a callback for its closing. Awake fills in
// whichever references were not given; Open stores the closing callback and runs the other at
// once, and Close runs the stored one and resets the state. OpenHiding builds both callbacks from
// one list.
void WindowInfoPopUp::Awake() {
    if (!_window) {
        if (Transform* first = GetTransform().GetChild(0))
            _window = &first->GetGameObject();
    }
    if (!_descT) {
        if (GameObject* panel = _window.Get())
            _descT = panel->GetComponentInChildren<Text>(true);
    }
}

void WindowInfoPopUp::Open(std::string_view term, CloseOpenDelegate close, CloseOpenDelegate open) {
    _hidden.clear();
    _term = std::string(term);
    ButtonHandler::PlayTap();
    if (GameObject* panel = _window.Get())
        panel->SetActive(true);
    if (Text* text = _descT.Get())
        text->Value = _localization ? _localization->Get(term) : std::string(term);
    _open = std::move(open);
    if (close)
        close();
}

void WindowInfoPopUp::Close() {
    ButtonHandler::PlayTap();
    // Runs while the panel is still active, so IsOpen is still true inside the callback.
    if (_open)
        _open();
    _open = {};
    _term.clear();
    _hidden.clear();
    if (GameObject* panel = _window.Get())
        panel->SetActive(false);
}

bool WindowInfoPopUp::IsOpen() const {
    const GameObject* panel = _window.Get();
    return panel != nullptr && panel->ActiveSelf();
}

void WindowInfoPopUp::OpenHiding(std::string_view term, std::vector<Ref<GameObject>> hideOnShow) {
    // The lambda holds its own copy of the list, so moving the parameter away below does not empty
    // it.
    auto setShown = [hideOnShow](bool shown) {
        for (const Ref<GameObject>& go : hideOnShow)
            if (GameObject* object = go.Get())
                object->SetActive(shown);
    };
    Open(
        term, [setShown] { setShown(false); }, [setShown] { setShown(true); });
    // Set after Open, which clears the list.
    _hidden = std::move(hideOnShow);
}

} // namespace hm
