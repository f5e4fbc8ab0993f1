// The world scene's inventory window: the tabs, the grid, the quick row, the armour column,
// the throw zone, the count slider and the craft panel with the scene's Craft.
#pragma once

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// "UI/InventoryUI" carries the InventoryUI; its "Panel" opens and closes (its "Frame" holds
// "TabBackPack", "TabBuild", "TabArmor", "TabTreatedResources", "TabVoxel", "Grid/Cell0".."Cell39",
// "QuickRow/Quick0".."Quick7", "CharacterPanel" with "Armor0".."Armor3", "CraftPanel" with
// "CraftButton", "Close", "Throw" and "Portion"). "UI/InventoryUI/RightCraftPanel" holds the Craft,
// so a craft runs on with the window closed.
void BuildInventoryWindowSection(Scene& scene, const GameServices& services);

} // namespace hm
