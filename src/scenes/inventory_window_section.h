// The world scene's inventory window: the tabs, the grid, the quick row, the armour column,
// the throw zone, the count slider and the craft panel with the scene's Craft.
#pragma once

#include <string_view>

#include "platform/engine/prefab_registry.h"
#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// One cell of the inventory grid, as the pool "SlotToInventory" makes its copies: the frame,
// icon, count, selector, lock overlays and stickers, with an unbound InventorySlotView.
inline constexpr std::string_view INVENTORY_SLOT_PREFAB = "Prefabs/SlotToInventory";
void RegisterInventorySlotPrefab(PrefabRegistry& prefabs);

// "UI/InventoryUI" carries the InventoryUI; its "Panel" opens and closes (its "Frame" holds
// "TabBackPack", "TabBuild", "TabArmor", "TabTreatedResources", "TabVoxel", "Grid/Content/Cell0"..,
// "QuickRow/Quick0".."Quick7", "CharacterPanel" with "Armor0".."Armor3", "Avatar" and
// "Description", "CraftPanel" with
// "CraftButton", "Close", "Throw" and "Portion"). "UI/InventoryUI/RightCraftPanel" holds the Craft,
// so a craft runs on with the window closed.
void BuildInventoryWindowSection(Scene& scene, const GameServices& services);

} // namespace hm
