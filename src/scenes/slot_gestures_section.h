// The gestures' pieces of the inventory and cooking windows: the splitter a hold shows, the
// pictures that fly after a move, a hold on every inventory cell, and each window's info button.
#pragma once

#include "platform/engine/game_object.h"

namespace hm {

class FireUI;
class InventoryUI;
class Localization;

// Under the inventory window's "Frame": "Splitter" (with "Fill" and "Count"), "FlyIcon0" and
// "FlyIcon1" (their ItemIconFlights sits on the window's own object) and "Info"; every
// InventorySlotView cell below the frame gets a SlotHoldSplit. The frame hides while the info
// pop-up shows.
void AddInventoryGestures(GameObject& frame, InventoryUI& inventory);
// Under the cooking window's "Frame": "FlyIcon0", "FlyIcon1" (their ItemIconFlights sits on the
// window's own object) and "Info"; the frame hides while the info pop-up shows.
void AddCookingWindowGestures(GameObject& frame, FireUI& window);

} // namespace hm
