// FireUI: the info pop-up that explains a bonfire or a furnace, and what it hides meanwhile.
#include "core/game_installer.h"
#include "crafting/fire_ui.h"
#include "platform/engine/game_object.h"

namespace hm {

void FireUI::OpenInfo() {
    const FireCooking* fire = _fire.Get();
    if (!_isOpen || fire == nullptr)
        return;
    WindowInfoPopUp* info = _windowInfo.Get();
    if (info == nullptr)
        info = GameInstaller::Link<WindowInfoPopUp>().Get();
    if (info == nullptr)
        return;
    if (OperationsForItems* operations = _parts.Operations.Get()) {
        operations->ActiveSlotInQuickPanel.reset();
        operations->ItemToAddInQuickPanel = {};
    }
    _infoTerm = fire->Type == CookingType::Oven ? OVEN_INFO_TERM : FIRE_INFO_TERM;
    info->OpenHiding(_infoTerm, _hideOnShowInfoGOs);
    _windowInfo = *info;
}

bool FireUI::IsInfoOpen() const {
    const WindowInfoPopUp* info = _windowInfo.Get();
    return !_infoTerm.empty() && info != nullptr && info->IsOpen() && info->Term() == _infoTerm;
}

void FireUI::CloseInfo() {
    if (_infoTerm.empty())
        return;
    const bool isOpen = IsInfoOpen();
    _infoTerm = {};
    if (isOpen) {
        _windowInfo.Get()->Close();
        return;
    }
    // Another window opened the pop-up over ours and took its closing along: what ours hid
    // comes back here, or the next opening would show an empty window.
    for (const Ref<GameObject>& go : _hideOnShowInfoGOs)
        if (GameObject* object = go.Get())
            object->SetActive(true);
}

} // namespace hm
