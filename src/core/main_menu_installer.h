// MainMenuInstaller: the main menu's registry of its long-lived components, published in static
// links for every other component of the menu.
#pragma once

#include "core/execution_order.h"
#include "core/scene_links.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
// Defined in a header of its own so that every reader of the links sees the whole type.
#include "worlds/common_back_ground_controller.h"

namespace hm {

class Craft;
class UniversalPopUp;
class WindowInfoPopUp;

class MainMenuInstaller : public Component {
public:
    // The registry: a link is added by adding its type here. The menu's Craft carries the
    // recipe lists that the daily gifts open recipes from.
    using Links = SceneLinks<UniversalPopUp, WindowInfoPopUp, CommonBackGroundController, Craft>;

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
