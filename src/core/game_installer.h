// GameInstaller: the world scene's registry of its long-lived components, published in static
// links for every other component of the scene.
#pragma once

#include "core/execution_order.h"
#include "core/scene_links.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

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

class GameInstaller : public Component {
public:
    // The registry: a link is added by adding its type here.
    using Links =
        SceneLinks<PlayerRespawner, DieWindow, PlayerBarsUI, Hungry, ChangePlayerController,
                   ArrowTargetHandler, UniversalPopUp, WindowInfoPopUp, ArmorChanger,
                   PlayerAnimatorController, Craft, InventoryUI, ChestUI, SkinChanger, Shop, FireUI,
                   PlayerEventsHandler, RightInventoryPanel, RightCraftPanel, FlyActivator,
                   SettingsChanger, ToolsKit, TNTKit, EnemyStatsVisualisator>;

    int ExecutionOrder() const override { return INSTALLER_EXECUTION_ORDER; }
    void Awake() override;
    void OnDestroy() override;

    // Each link takes the scene's first active component of its type.
    void InstallBindings();
    // Empties every link, so that none outlives the scene.
    static void ClearLinks();

    template <class T>
    static Ref<T> Link() {
        return _links.Get<T>();
    }

private:
    static inline Links _links;
};

} // namespace hm
