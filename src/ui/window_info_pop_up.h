// WindowInfoPopUp: the pop-up that explains a window or an item in a few localised lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

namespace hm {

class Localization;

class WindowInfoPopUp : public Component {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "WindowInfoPopUpLink";
    using CloseOpenDelegate = std::function<void()>;

    // Left empty, the pop-up panel is the first child and the text the first Text below it.
    explicit WindowInfoPopUp(Ref<GameObject> window = {}, Ref<Text> descT = {})
        : _window(window), _descT(descT) {}

    // Where terms are looked up; without one the term itself is shown.
    void SetLocalization(const Localization* localization) { _localization = localization; }

    void Awake() override;

    // Shows the localised text of `term`. `close` runs at once (callers hide what must not
    // show behind the pop-up); `open` is kept and runs when the pop-up closes.
    void Open(std::string_view term, CloseOpenDelegate close = {}, CloseOpenDelegate open = {});
    void Close();
    // Open with `term`, hiding `hideOnShow` while the pop-up shows; they come back when it
    // closes, whoever closes it.
    void OpenHiding(std::string_view term, std::vector<Ref<GameObject>> hideOnShow);

    bool IsOpen() const;
    // The term on show, empty while closed.
    const std::string& Term() const { return _term; }
    // What the current opener hid (empty when it hid nothing or the pop-up is closed).
    const std::vector<Ref<GameObject>>& Hidden() const { return _hidden; }

private:
    Ref<GameObject> _window;
    Ref<Text> _descT;
    CloseOpenDelegate _open;
    std::string _term;
    std::vector<Ref<GameObject>> _hidden;
    const Localization* _localization = nullptr;
};

} // namespace hm
