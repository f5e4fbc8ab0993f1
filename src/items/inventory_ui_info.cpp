// InventoryUI: the info pop-up that explains the window, and what it hides while it shows.
#include "core/game_installer.h"
#include "items/inventory_ui.h"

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
    const WindowInfoPopUp* info = _windowInfo.Get();
    return _isInfoMine && info != nullptr && info->IsOpen() && info->Term() == INFO_TERM;
}

void InventoryUI::CloseInfo() {
    if (IsInfoOpen())
        _windowInfo.Get()->Close();
    _isInfoMine = false;
}

} // namespace hm
