// InventoryUI: the info pop-up that explains the window, and what it hides while it shows.
#include "core/game_installer.h"
#include "items/inventory_ui.h"
#include "platform/engine/game_object.h"

namespace hm {

void InventoryUI::OpenInfo() {
    if (!_isOpen)
        return;
    WindowInfoPopUp* info = _windowInfo.Get();
    if (info == nullptr)
        info = GameInstaller::Link<WindowInfoPopUp>().Get();
    if (info == nullptr)
        return;
    // A pick or a running split must not wait behind the pop-up for a tap that cannot come.
    if (OperationsForItems* operations = Operations())
        operations->ClearSelection();
    info->OpenHiding(INFO_TERM, _hideOnShowInfoGOs);
    _windowInfo = *info;
    _isInfoMine = true;
}

bool InventoryUI::IsInfoOpen() const {
    return _isInfoMine && IsInfoOpenFor(INFO_TERM);
}

bool InventoryUI::IsInfoOpenFor(std::string_view term) const {
    const WindowInfoPopUp* info = _windowInfo.Get();
    return info != nullptr && info->IsOpen() && info->Term() == term;
}

void InventoryUI::CloseInfo() {
    if (!_isInfoMine)
        return;
    _isInfoMine = false;
    if (IsInfoOpenFor(INFO_TERM)) {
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
