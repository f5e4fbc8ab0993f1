// GameInstaller: the world scene's registry of its long-lived components, published in static
// links for every other component of the scene.
#pragma once

#include "core/execution_order.h"
#include "core/scene_links.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class ChangePlayerController;
class Craft;
class EnemyStatsVisualisator;
class IArmorVisuals;
class IChestWindow;
class ICookingWindow;
class IDieWindow;
class Hungry;
class PlayerBarsUI;
class PlayerEventsHandler;
class PlayerAnimatorController;
class SettingsChanger;
class UniversalPopUp;
class WindowInfoPopUp;

class GameInstaller : public Component {
public:
    // The registry: a link is added by adding its type here. An interface links to the first
    // component implementing it (the chest and cooking windows, the worn armour); while none
    // does, its consumers do without.
    using Links =
        SceneLinks<ChangePlayerController, UniversalPopUp, WindowInfoPopUp, IArmorVisuals,
                   PlayerAnimatorController, Craft, IChestWindow, ICookingWindow, SettingsChanger,
                   EnemyStatsVisualisator, IDieWindow, PlayerBarsUI, Hungry, PlayerEventsHandler>;

    // A lower order wakes earlier: -1000 comes before the pools at -100, so even a pool finds the
    // links filled when it makes its copies.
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
