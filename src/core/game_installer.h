// GameInstaller: the world scene's registry of its long-lived components, published in static
// links for every other component of the scene.
#pragma once

#include "core/execution_order.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

// Keeps references to a scene's shared components in static storage, so that other code can reach
// them by type without searching the scene or holding the installer. Awake fills the links through
// InstallBindings, and OnDestroy empties them through ClearLinks. Reading is public and writing is
// private. The component types are only declared here, so including this header does not pull in
// theirs, and a caller that uses a component's members includes that component's own header.
class ArmorChanger;
class ArrowTargetHandler;
class ChangePlayerController;
class ChestUI;
class Craft;
class DieWindow;
class EnemyStatsVisualisator;
class FireUI;
class FlyActivator;
class Hungry;
class InventoryUI;
class PlayerAnimatorController;
class PlayerBarsUI;
class PlayerEventsHandler;
class PlayerRespawner;
class RightCraftPanel;
class RightInventoryPanel;
class SettingsChanger;
class Shop;
class SkinChanger;
class TNTKit;
class ToolsKit;
class UniversalPopUp;
class WindowInfoPopUp;

// A new link needs a forward declaration, a getter, a setter and a static field here, and a line
// in both InstallBindings and ClearLinks. Without the first of those lines it stays empty, and
// without the second it keeps its reference past the scene's end.
class GameInstaller : public Component {
public:
    // A lower order wakes earlier: -1000 comes before the pools at -100, so even a pool finds the
    // links filled when it makes its copies.
    int ExecutionOrder() const override { return INSTALLER_EXECUTION_ORDER; }
    void Awake() override;
    void OnDestroy() override;

    // Each link takes the scene's first active component of its type, in declaration order;
    // a type the scene lacks leaves its link empty. Nothing is checked here: consumers decide.
    void InstallBindings();
    // Empties every link, so that none outlives the scene.
    static void ClearLinks();

    // The getters return a copy of the reference, so a copy kept by a caller does not follow later
    // changes to the link. The result can be empty: before the installer has woken, after it is
    // destroyed, or when the search found no active component of the type. Callers have to test it
    // before use.
    static Ref<PlayerRespawner> PlayerRespawnerLink() { return _playerRespawnerLink; }
    static Ref<DieWindow> DieWindowLink() { return _dieWindowLink; }
    static Ref<PlayerBarsUI> PlayerBarsUILink() { return _playerBarsUILink; }
    static Ref<Hungry> HungryLink() { return _hungryLink; }
    static Ref<ChangePlayerController> ChangeControllerLink() { return _changeControllerLink; }
    static Ref<ArrowTargetHandler> ArrowTargetHandlerLink() { return _arrowTargetHandlerLink; }
    static Ref<UniversalPopUp> UniversalPopUpLink() { return _universalPopUpLink; }
    static Ref<WindowInfoPopUp> WindowInfoPopUpLink() { return _windowInfoPopUpLink; }
    static Ref<ArmorChanger> ArmorChangerLink() { return _armorChangerLink; }
    static Ref<PlayerAnimatorController> PlayerAnimatorControllerLink() {
        return _playerAnimatorControllerLink;
    }
    static Ref<Craft> CraftLink() { return _craftLink; }
    // Gives the inventory's window component, not the list of item stacks, which the player avatar
    // holds.
    static Ref<InventoryUI> InventoryLink() { return _inventoryLink; }
    // ChestUI declares no members of its own beyond Component's, so the IChestWindow operations
    // cannot be called through this type directly.
    static Ref<ChestUI> ChestUILink() { return _chestUILink; }
    static Ref<SkinChanger> SkinChangerLink() { return _skinChangerLink; }
    static Ref<Shop> ShopLink() { return _shopLink; }
    static Ref<FireUI> FireUILink() { return _fireUILink; }
    static Ref<PlayerEventsHandler> PlayerEventsHandlerLink() { return _playerEventsHandlerLink; }
    static Ref<RightInventoryPanel> RightInventoryPanelLink() { return _rightInventoryPanelLink; }
    static Ref<RightCraftPanel> RightCraftPanelLink() { return _rightCraftPanelLink; }
    static Ref<FlyActivator> FlyActivatorLink() { return _flyActivatorLink; }
    static Ref<SettingsChanger> SettingsChangerLink() { return _settingsChangerLink; }
    static Ref<ToolsKit> ToolsKitLink() { return _toolsKitLink; }
    static Ref<TNTKit> TNTKitLink() { return _tntKitLink; }
    static Ref<EnemyStatsVisualisator> EnemyStatsVisualisatorLink() {
        return _enemyStatsVisualisatorLink;
    }

private:
    // The setters are private, so other classes can read the links but not redirect them. Each one
    // replaces the old value without a test, and passing {} makes an empty reference, which is how
    // ClearLinks uses them.
    static void SetPlayerRespawnerLink(Ref<PlayerRespawner> link) { _playerRespawnerLink = link; }
    static void SetDieWindowLink(Ref<DieWindow> link) { _dieWindowLink = link; }
    static void SetPlayerBarsUILink(Ref<PlayerBarsUI> link) { _playerBarsUILink = link; }
    static void SetHungryLink(Ref<Hungry> link) { _hungryLink = link; }
    static void SetChangeControllerLink(Ref<ChangePlayerController> link) {
        _changeControllerLink = link;
    }
    static void SetArrowTargetHandlerLink(Ref<ArrowTargetHandler> link) {
        _arrowTargetHandlerLink = link;
    }
    static void SetUniversalPopUpLink(Ref<UniversalPopUp> link) { _universalPopUpLink = link; }
    static void SetWindowInfoPopUpLink(Ref<WindowInfoPopUp> link) { _windowInfoPopUpLink = link; }
    static void SetArmorChangerLink(Ref<ArmorChanger> link) { _armorChangerLink = link; }
    static void SetPlayerAnimatorControllerLink(Ref<PlayerAnimatorController> link) {
        _playerAnimatorControllerLink = link;
    }
    static void SetCraftLink(Ref<Craft> link) { _craftLink = link; }
    static void SetInventoryLink(Ref<InventoryUI> link) { _inventoryLink = link; }
    static void SetChestUILink(Ref<ChestUI> link) { _chestUILink = link; }
    static void SetSkinChangerLink(Ref<SkinChanger> link) { _skinChangerLink = link; }
    static void SetShopLink(Ref<Shop> link) { _shopLink = link; }
    static void SetFireUILink(Ref<FireUI> link) { _fireUILink = link; }
    static void SetPlayerEventsHandlerLink(Ref<PlayerEventsHandler> link) {
        _playerEventsHandlerLink = link;
    }
    static void SetRightInventoryPanelLink(Ref<RightInventoryPanel> link) {
        _rightInventoryPanelLink = link;
    }
    static void SetRightCraftPanelLink(Ref<RightCraftPanel> link) { _rightCraftPanelLink = link; }
    static void SetFlyActivatorLink(Ref<FlyActivator> link) { _flyActivatorLink = link; }
    static void SetSettingsChangerLink(Ref<SettingsChanger> link) { _settingsChangerLink = link; }
    static void SetToolsKitLink(Ref<ToolsKit> link) { _toolsKitLink = link; }
    static void SetTNTKitLink(Ref<TNTKit> link) { _tntKitLink = link; }
    static void SetEnemyStatsVisualisatorLink(Ref<EnemyStatsVisualisator> link) {
        _enemyStatsVisualisatorLink = link;
    }

    // Being inline static, the fields are defined here once for the whole program and need no
    // definition in a source file. They belong to the class and not to one installer, so a second
    // installer would write to the same links.
    static inline Ref<PlayerRespawner> _playerRespawnerLink;
    static inline Ref<DieWindow> _dieWindowLink;
    static inline Ref<PlayerBarsUI> _playerBarsUILink;
    static inline Ref<Hungry> _hungryLink;
    static inline Ref<ChangePlayerController> _changeControllerLink;
    static inline Ref<ArrowTargetHandler> _arrowTargetHandlerLink;
    static inline Ref<UniversalPopUp> _universalPopUpLink;
    static inline Ref<WindowInfoPopUp> _windowInfoPopUpLink;
    static inline Ref<ArmorChanger> _armorChangerLink;
    static inline Ref<PlayerAnimatorController> _playerAnimatorControllerLink;
    static inline Ref<Craft> _craftLink;
    static inline Ref<InventoryUI> _inventoryLink;
    static inline Ref<ChestUI> _chestUILink;
    static inline Ref<SkinChanger> _skinChangerLink;
    static inline Ref<Shop> _shopLink;
    static inline Ref<FireUI> _fireUILink;
    static inline Ref<PlayerEventsHandler> _playerEventsHandlerLink;
    static inline Ref<RightInventoryPanel> _rightInventoryPanelLink;
    static inline Ref<RightCraftPanel> _rightCraftPanelLink;
    static inline Ref<FlyActivator> _flyActivatorLink;
    static inline Ref<SettingsChanger> _settingsChangerLink;
    static inline Ref<ToolsKit> _toolsKitLink;
    static inline Ref<TNTKit> _tntKitLink;
    // Each field starts out empty and changes only through its setter, so a link's whole life can
    // be followed from InstallBindings to ClearLinks.
    static inline Ref<EnemyStatsVisualisator> _enemyStatsVisualisatorLink;
};

} // namespace hm
