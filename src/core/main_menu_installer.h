// MainMenuInstaller: the main menu's registry of its long-lived components, published in static
// links for every other component of the menu.
#pragma once

#include "core/execution_order.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class CommonBackGroundController;
class LinksToMainMenuWindows;
class Shop;
class SkinChanger;
class UniversalPopUp;
class WindowInfoPopUp;

class MainMenuInstaller : public Component {
public:
    int ExecutionOrder() const override { return INSTALLER_EXECUTION_ORDER; }
    void Awake() override;
    void OnDestroy() override;

    // Each link takes the scene's first active component of its type, in declaration order;
    // a type the scene lacks leaves its link empty. Nothing is checked here: consumers decide.
    void InstallBindings();
    // Empties every link, so that none outlives the scene.
    static void ClearLinks();

    static Ref<LinksToMainMenuWindows> LinksToMainMenuWindowsLink() {
        return _linksToMainMenuWindowsLink;
    }
    static Ref<UniversalPopUp> UniversalPopUpLink() { return _universalPopUpLink; }
    static Ref<SkinChanger> SkinChangerLink() { return _skinChangerLink; }
    static Ref<WindowInfoPopUp> WindowInfoPopUpLink() { return _windowInfoPopUpLink; }
    static Ref<Shop> ShopLink() { return _shopLink; }
    static Ref<CommonBackGroundController> CommonBackGroundControllerLink() {
        return _commonBackGroundControllerLink;
    }

private:
    static void SetLinksToMainMenuWindowsLink(Ref<LinksToMainMenuWindows> link) {
        _linksToMainMenuWindowsLink = link;
    }
    static void SetUniversalPopUpLink(Ref<UniversalPopUp> link) { _universalPopUpLink = link; }
    static void SetSkinChangerLink(Ref<SkinChanger> link) { _skinChangerLink = link; }
    static void SetWindowInfoPopUpLink(Ref<WindowInfoPopUp> link) { _windowInfoPopUpLink = link; }
    static void SetShopLink(Ref<Shop> link) { _shopLink = link; }
    static void SetCommonBackGroundControllerLink(Ref<CommonBackGroundController> link) {
        _commonBackGroundControllerLink = link;
    }

    static inline Ref<LinksToMainMenuWindows> _linksToMainMenuWindowsLink;
    static inline Ref<UniversalPopUp> _universalPopUpLink;
    static inline Ref<SkinChanger> _skinChangerLink;
    static inline Ref<WindowInfoPopUp> _windowInfoPopUpLink;
    static inline Ref<Shop> _shopLink;
    static inline Ref<CommonBackGroundController> _commonBackGroundControllerLink;
};

} // namespace hm
