// The enumerations that classify items and voxel kinds; values are stored in records and files.
#pragma once

#include <cstdint>

namespace hm {

enum class WeaponCategory : std::int32_t { None = 0, Weapon = 1, Bow = 2 };

enum class ActionType : std::int32_t {
    Standart = 0,
    Fishing = 1,
    Eat = 2,
    CanBuild = 3,
    CanCooking = 4,
    MobeSpawner = 5,
};

enum class ArmorType : std::int32_t { None = 0, Armor = 1, Helm = 2, Pants = 3, Boots = 4 };

enum class ToolGroup : std::int32_t { None = 0, Shovel = 1, Axe = 2, PickAxe = 3, Knife = 4 };

enum class CookingType : std::int32_t { None = 0, Fire = 1, Oven = 2, All = 3 };

enum class VoxelReceivedType : std::int32_t {
    Voxels = 0,
    Carpets = 1,
    Tables = 2,
    Sofas = 3,
    Flowers = 4,
    None = 5,
};

enum class VoxelType : std::int32_t { Default = 0, PictureOnWall = 1 };

// The engine's classification of an item: what the build action does with it.
enum class ItemCategory : std::int32_t { Voxel = 0, Torch = 1, Model = 2, General = 10 };

enum class PickUpMode : std::int32_t { OnApproach = 0, OnClick = 1 };

} // namespace hm
