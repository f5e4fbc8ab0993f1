// ItemDefinition: the read-only record of one item kind, referred to by identity (pointer).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/log.h"
#include "platform/math/math.h"
#include "platform/voxel/items/item_description.h"
#include "platform/voxel/items/item_enums.h"
#include "platform/voxel/items/item_property.h"
#include "platform/voxel/types/game_mode.h"

namespace hm {

struct VoxelKind;

// Records live in the VoxelCatalogue for the whole run, so pointers to them (ItemStack::item,
// AddAfterCookItem, VoxelKind::Drop) never dangle.
struct ItemDefinition {
    // --- the game's fields, in their documented order ---
    WeaponCategory WeaponType = WeaponCategory::None;
    std::optional<ItemDescription> Description;
    ActionType ActionCategory = ActionType::Standart;
    ArmorType ArmorCategory = ArmorType::None;
    float MaxQuantity = 0.0f;
    std::int32_t CountOccupiedVoxels = 0;
    std::string AttachTorchTemplate; // template path; empty = none
    std::optional<std::vector<std::string>> WeaponSounds;
    bool IsItemAsFuel = false;
    const ItemDefinition* AddAfterCookItem = nullptr;
    ToolGroup Group = ToolGroup::None;
    std::int32_t AddHealth = 0;
    std::int32_t AddHungry = 0;
    hm::CookingType CookingType = hm::CookingType::None;
    float CookingTime = 0.0f;
    std::int32_t CountToCanCook = 0;
    GameMode GameType = GameMode::SurvivalMode;
    std::string MobIdInPool;
    bool IsShowAdditionalParam = false;

    // --- engine fields ---
    std::string title;
    ItemCategory category = ItemCategory::Voxel;
    const VoxelKind* voxelType = nullptr;
    std::string model; // template path of the multi-voxel model the item builds; empty = none
    std::string icon;  // texture resource path
    std::string iconModel;
    Color tintColor{};
    std::string droppedTemplate;
    std::string heldTemplate;
    std::string useSound;
    std::string pickUpSound;
    bool canBePickedUp = true;
    PickUpMode pickUpMode = PickUpMode::OnApproach;
    std::optional<std::vector<ItemProperty>> properties;
    std::uint8_t lightIntensity = 15;

    // The asset name: the data file the record came from ("Items/Torch.json" -> "Torch").
    std::string name;

    static constexpr std::string_view HIT_DAMAGE = "hitDamage";
    static constexpr std::string_view HIT_DELAY = "hitDelay";
    static constexpr std::string_view HIT_RANGE = "hitRange";
    static constexpr std::string_view HIT_DAMAGE_RADIUS = "hitDamageRadius";
    static constexpr std::string_view WEAPON_TYPE = "weaponType";
    static constexpr std::string_view VALUE = "value";
    static constexpr std::string_view WEIGHT = "weight";
    static constexpr std::string_view RARITY = "rarity";
    static constexpr std::string_view HEALTH_POINTS = "healthPoints";
    static constexpr std::array<std::string_view, 10> commonProperties{
        HIT_DAMAGE, HIT_DELAY, HIT_RANGE, HIT_DAMAGE_RADIUS, WEAPON_TYPE,
        VALUE,      WEIGHT,    RARITY,    HEALTH_POINTS,     "(user defined)"};

    // `title`, or the asset name when the title is empty.
    const std::string& GetTitleOrName() const { return title.empty() ? name : title; }

    // T is std::string, float or std::int32_t. Names match without regard to letter case and
    // the first matching entry wins. A value that does not parse as T reads as the default.
    template <class T>
    T GetPropertyValue(std::string_view propertyName, T defaultValue) const {
        T value = defaultValue;
        GetPropertyValue(propertyName, value, defaultValue);
        return value;
    }

    // Whether an entry of that name exists; `value` is the default when none does.
    template <class T>
    bool GetPropertyValue(std::string_view propertyName, T& value, T defaultValue) const {
        value = defaultValue;
        if constexpr (!std::is_same_v<T, std::string> && !std::is_same_v<T, float> &&
                      !std::is_same_v<T, std::int32_t>) {
            Log::Error(UNSUPPORTED_PROPERTY_TYPE);
            return false;
        } else {
            const ItemProperty* entry = FindProperty(propertyName);
            if (entry == nullptr)
                return false;
            if constexpr (std::is_same_v<T, std::string>) {
                value = entry->value;
            } else if constexpr (std::is_same_v<T, float>) {
                ParseFloat(entry->value, value);
            } else {
                ParseInt(entry->value, value);
            }
            return true;
        }
    }

    // Creates `properties` when absent; replaces the first matching entry or appends one.
    void SetPropertyValue(std::string_view propertyName, std::string_view value);

    // Names are ASCII identifiers and match whatever the case of their letters.
    const ItemProperty* FindProperty(std::string_view propertyName) const;

    static constexpr std::string_view UNSUPPORTED_PROPERTY_TYPE =
        "Only int, float or string types are supported.";

    // Invariant-culture parsing: '.' is the decimal point whatever the process locale is.
    // Leave `out` untouched and return false on text that is not a whole number of the type.
    static bool ParseFloat(std::string_view text, float& out);
    static bool ParseInt(std::string_view text, std::int32_t& out);
};

} // namespace hm
