// SlotId: which slot of which group a move names — the two taps of the inventory gestures.
#pragma once

namespace hm {

enum class SlotGroup {
    QuickPanel = 0,
    BackPack = 1,
    Armor = 2,
    Recipe = 3,      // a cell of a recipe grid: shows recipe `Number` of the current section
    FireCooking = 4, // cooking slot `Number` of the fire the cooking window shows
    Fuel = 5,        // the fuel slot of that fire
};

struct SlotId {
    SlotGroup Group = SlotGroup::BackPack;
    int Number = 0;

    friend bool operator==(const SlotId&, const SlotId&) = default;
};

} // namespace hm
