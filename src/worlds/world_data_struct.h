// The player-state record a world file carries in the world-data object's dictionary: life,
// hunger, bed, the item list with its three slot layouts, the player's own creatures, the view.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "items/item_save_struct.h"
#include "platform/math/math.h"

namespace hm {

struct Point3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    Point3() = default;
    explicit Point3(const Vec3& v) : X(v.x), Y(v.y), Z(v.z) {}
    Vec3 ToVec3() const { return {X, Y, Z}; }

    template <class V>
    void Describe(V& v) {
        v("X", X);
        v("Y", Y);
        v("Z", Z);
    }
};

struct SavedMob {
    std::string MobName; // the creature's pool name
    Point3 MobPosition;
    std::int32_t MobHealth = 0;

    template <class V>
    void Describe(V& v) {
        v("MobName", MobName);
        v("MobPosition", MobPosition);
        v("MobHealth", MobHealth);
    }
};

struct WorldDataStruct {
    std::int32_t Health = 0;
    std::int32_t Hungry = 0;
    Point3 BedPosition; // (0, 0, 0): no bed
    std::vector<ItemSaveStruct> InventoryItems;
    std::vector<std::int32_t> InventoryItemIndexes;
    std::vector<std::int32_t> ArmorItemIndexes;
    std::vector<std::int32_t> QuickPanelIndexes;
    std::vector<SavedMob> MobsSpawnedByPlayer;
    bool IsFPSController = false;

    template <class V>
    void Describe(V& v) {
        v("Health", Health);
        v("Hungry", Hungry);
        v("BedPosition", BedPosition);
        v("InventoryItems", InventoryItems);
        v("InventoryItemIndexes", InventoryItemIndexes);
        v("ArmorItemIndexes", ArmorItemIndexes);
        v("QuickPanelIndexes", QuickPanelIndexes);
        v("MobsSpawnedByPlayer", MobsSpawnedByPlayer);
        v("IsFPSController", IsFPSController);
    }
};

} // namespace hm
