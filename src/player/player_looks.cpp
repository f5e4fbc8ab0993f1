// Dressing the player's models from the selected stack and the armour slots.
#include "player/player_looks.h"

#include <array>
#include <string>

#include "items/slots_manager.h"
#include "platform/model/box_model.h"
#include "platform/voxel/avatar/player_avatar.h"

namespace hm {

namespace {
// Copies the inventory's state into the models once per late update. LateUpdate gives the selected
// item to both the hands and the body, and WornArmor turns the armour slots into model names for
// the body alone. Nothing is kept between calls, so a removed item is gone from the models at the
// next one.
constexpr std::string_view ARMOR_MODEL_PROPERTY = "armorIdInPool";

// The rig's armour slots follow the armour column's order.
static_assert(SlotsManager::ARMOR_SLOT_COUNT == ARMOR_SLOT_COUNT);
// WornArmor uses one index for both tables, so a change of order must stop the build rather than
// put a helmet on the legs.
static_assert(SlotsManager::ARMOR_SLOT_TYPES[0] == ArmorType::Armor &&
              static_cast<int>(ArmorSlot::Armor) == 0);
static_assert(SlotsManager::ARMOR_SLOT_TYPES[1] == ArmorType::Helm &&
              static_cast<int>(ArmorSlot::Helm) == 1);
static_assert(SlotsManager::ARMOR_SLOT_TYPES[2] == ArmorType::Pants &&
              static_cast<int>(ArmorSlot::Pants) == 2);
static_assert(SlotsManager::ARMOR_SLOT_TYPES[3] == ArmorType::Boots &&
              static_cast<int>(ArmorSlot::Boots) == 3);

std::array<std::string, ARMOR_SLOT_COUNT> WornArmor(SlotsManager* slots,
                                                    const PlayerAvatar& avatar) {
    std::array<std::string, ARMOR_SLOT_COUNT> worn;
    if (slots == nullptr)
        return worn;
    const std::vector<ItemStack>& items = avatar.GetPlayerItems();
    for (int k = 0; k < ARMOR_SLOT_COUNT; ++k) {
        // A slot names its item by position in the inventory: slot 1 with index 7 takes the model
        // name of items[7]. An index outside the list leaves that entry empty.
        const int index = slots->ArmorSlot(k).IndexInInventory;
        if (index < 0 || index >= static_cast<int>(items.size()))
            continue;
        if (const ItemDefinition* item = items[static_cast<std::size_t>(index)].item)
            worn[static_cast<std::size_t>(k)] =
                item->GetPropertyValue<std::string>(ARMOR_MODEL_PROPERTY, std::string());
    }
    return worn;
}
} // namespace

void PlayerLooks::LateUpdate() {
    const PlayerAvatar* avatar = Avatar.Get();
    if (avatar == nullptr)
        return;
    const ItemDefinition* held = avatar->GetSelectedItem().item;
    if (BoxModel* hands = Hands.Get())
        hands->HeldItem = held;
    if (BoxModel* body = Body.Get()) {
        body->HeldItem = held;
        body->Armor = WornArmor(Slots.Get(), *avatar);
    }
}

} // namespace hm
