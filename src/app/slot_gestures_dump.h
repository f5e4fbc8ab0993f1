// The inventory window's gestures as the runner sees them: the portion of the pick, the hold
// splitter, the flying pictures and the info pop-up, added to the dump's "inventory" section.
#pragma once

#include <nlohmann/json.hpp>

namespace hm {

class InventoryUI;
class Scene;

void AddSlotGestureState(nlohmann::ordered_json& inventory, Scene& scene,
                         const InventoryUI& window);

} // namespace hm
