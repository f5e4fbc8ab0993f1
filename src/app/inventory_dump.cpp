// The dump's "inventory" section.
#include "app/inventory_dump.h"

#include <string>
#include <vector>

#include "app/slot_gestures_dump.h"
#include "chests/chest.h"
#include "chests/chest_ui.h"
#include "crafting/craft.h"
#include "crafting/fire_cooking.h"
#include "crafting/fire_ui.h"
#include "crafting/recipe_slot_markers.h"
#include "items/inventory_item_description.h"
#include "items/inventory_ui.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/avatar_view.h"
#include "ui/ui_observer.h"

namespace hm {

namespace {

// Builds one JSON object describing the inventory window and the crafting, chests, cooking fires
// and avatar around it, read from the active scene. InventoryWindowState is the entry: it looks
// for the window first and gives null without one, then fills the object key by key. The helpers
// turn enums, text references and whole panels into JSON values, so that a missing panel shows up
// as null, false or an empty list instead of ending the dump. ordered_json keeps keys in insertion
// order, so the order of the assignments is the order of the output.
const char* SectionName(InventorySection section) {
    switch (section) {
    case InventorySection::BackPack:
        return "BackPack";
    case InventorySection::Build:
        return "Build";
    case InventorySection::Armor:
        return "Armor";
    case InventorySection::TreatedResources:
        return "TreatedResources";
    case InventorySection::Voxel:
        return "Voxel";
    }
    // Reached only by a value outside the listed enumerators; the switch has no default, so a
    // compiler that checks enum switches can point out a newly added section.
    return "BackPack";
}

const char* GroupName(SlotGroup group) {
    switch (group) {
    case SlotGroup::QuickPanel:
        return "quick";
    case SlotGroup::BackPack:
        return "backpack";
    case SlotGroup::Armor:
        return "armor";
    case SlotGroup::Recipe:
        return "recipe";
    case SlotGroup::FireCooking:
        return "cooking";
    case SlotGroup::Fuel:
        return "fuel";
    }
    // Same fallback as in SectionName: a group outside the list is reported as the backpack.
    return "backpack";
}

// A reference that resolves to nothing reads as an empty string, so the keys filled from it keep
// their string type.
std::string TextOf(const Ref<Text>& text) {
    const Text* t = text.Get();
    return t != nullptr ? t->Value : std::string();
}

// Asks for activity in the hierarchy, not just the object's own flag, so a part under a
// switched-off parent counts as hidden.
bool IsShown(const Ref<GameObject>& part) {
    const GameObject* go = part.Get();
    return go != nullptr && go->ActiveInHierarchy();
}

// The item last tapped as its panel shows it, texts in the player's language.
nlohmann::ordered_json DescriptionState(const Scene& scene) {
    const InventoryItemDescription* panel =
        scene.FindFirstActiveComponent<InventoryItemDescription>(true);
    // A panel without a shown item is treated like no panel at all; the title read below needs the
    // item to be there.
    if (panel == nullptr || panel->ShownItem() == nullptr)
        return nullptr;
    const InventoryItemDescription::Parts& parts = panel->GetParts();
    nlohmann::ordered_json j;
    j["item"] = panel->ShownItem()->title;
    j["name"] = TextOf(parts.Name);
    j["desc"] = TextOf(parts.Description);
    // Whether the parameters are on view is judged by the toughness caption alone; the texts below
    // are written either way, so they may hold values the player does not see.
    j["parameters"] = IsShown(parts.ToughnessCaption);
    j["toughness"] = TextOf(parts.Toughness);
    j["damage"] = TextOf(parts.Damage);
    j["attackSpeed"] = TextOf(parts.AttackSpeed);
    return j;
}

nlohmann::ordered_json AvatarState(const Scene& scene) {
    const AvatarView* view = scene.FindFirstActiveComponent<AvatarView>(true);
    if (view == nullptr)
        return nullptr;
    nlohmann::ordered_json worn = nlohmann::ordered_json::array();
    // Without a body the list stays empty. With one, each armour entry keeps its place: an empty
    // name becomes null instead of being dropped, so {"", "x"} gives [null, "x"].
    if (const BoxModel* body = view->Body()) {
        for (const std::string& piece : body->Armor)
            worn.push_back(piece.empty() ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(piece));
    }
    return {{"shown", view->IsShown()}, {"drawn", view->DrawCount()}, {"wears", std::move(worn)}};
}

// Grid cells that wear a lock overlay or a sticker, in cell order.
nlohmann::ordered_json MarkersState(const Scene& scene) {
    std::vector<RecipeSlotMarkers*> cells;
    scene.FindAllComponents(cells);
    nlohmann::ordered_json markers = nlohmann::ordered_json::array();
    for (const RecipeSlotMarkers* cell : cells) {
        // The search also yields cells of inactive objects, which are dropped here because their
        // overlays are not on screen.
        if (!cell->GetGameObject().ActiveInHierarchy())
            continue;
        const SlotSelector* selector = cell->Selector();
        const SlotStickerChanger* sticker = cell->Sticker();
        // The three overlays are tested independently, so one cell can list several, in the fixed
        // order black, purple, blue.
        nlohmann::ordered_json blocks = nlohmann::ordered_json::array();
        if (selector != nullptr && selector->IsBlackBlockShown())
            blocks.push_back("black");
        if (selector != nullptr && selector->IsPurpleBlockShown())
            blocks.push_back("purple");
        if (selector != nullptr && selector->IsBlueBlockShown())
            blocks.push_back("blue");
        const char* shownSticker = nullptr;
        // Only one sticker is reported: when both are shown, video wins over gift.
        if (sticker != nullptr && sticker->IsVideoStickerShown())
            shownSticker = "video";
        else if (sticker != nullptr && sticker->IsGiftStickerShown())
            shownSticker = "gift";
        // Unmarked cells are left out, so a cell missing from the list is either inactive or has
        // neither overlay nor sticker. A cell with only a sticker stays, with an empty "blocks"
        // list.
        if (blocks.empty() && shownSticker == nullptr)
            continue;
        const Recipe* recipe = cell->ShownRecipe();
        markers.push_back(
            {{"cell", cell->GetGameObject().Name()},
             {"recipe", recipe != nullptr ? recipe->ItemToAdd->title : ""},
             {"blocks", std::move(blocks)},
             {"sticker", shownSticker != nullptr ? nlohmann::ordered_json(shownSticker)
                                                 : nlohmann::ordered_json(nullptr)}});
    }
    return markers;
}

} // namespace

nlohmann::ordered_json InventoryWindowState(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    InventoryUI* window =
        scene != nullptr ? scene->FindFirstActiveComponent<InventoryUI>(true) : nullptr;
    // One check covers both a missing scene and a missing window. Past it the scene is known to be
    // non-null, which the searches and the *scene uses below rely on.
    if (window == nullptr)
        return nullptr;
    nlohmann::ordered_json j;
    j["open"] = window->IsInventoryOpen();
    j["opened"] = window->OpenCount();
    // Read from UIObserver's static flag, not from this window, so it can differ from "open".
    j["isUIOpen"] = UIObserver::IsUIOpen;
    j["section"] = SectionName(window->CurrentSection());
    const OperationsForItems* operations = window->Operations();
    // CacheSlot is tested before it is dereferenced; with no operations object or no cached slot,
    // "picked" is null.
    if (operations != nullptr && operations->CacheSlot) {
        const SlotId picked = *operations->CacheSlot;
        j["picked"] = {{"group", GroupName(picked.Group)}, {"slot", picked.Number}};
    } else {
        j["picked"] = nullptr;
    }
    nlohmann::ordered_json armor = nlohmann::ordered_json::array();
    // Every armour slot gets an entry, null when empty, so the position in the array is the slot
    // number.
    for (int k = 0; k < SlotsManager::ARMOR_SLOT_COUNT; ++k) {
        const ItemDefinition* item = window->ShownItem({SlotGroup::Armor, k});
        armor.push_back(item != nullptr ? nlohmann::ordered_json(item->title)
                                        : nlohmann::ordered_json(nullptr));
    }
    j["armor"] = std::move(armor);
    nlohmann::ordered_json backpack = nlohmann::ordered_json::array();
    // Unlike the armour, only filled slots are listed, each with its own number: items in slots 0
    // and 5 give two entries, with "slot" 0 and 5. Without a slots manager the list is empty.
    if (window->Slots() != nullptr) {
        for (int k = 0; k < Inventory::SLOT_COUNT; ++k) {
            // Starts from zero for each slot because ShownItem reports the quantity through this
            // pointer.
            int count = 0;
            if (const ItemDefinition* item = window->ShownItem({SlotGroup::BackPack, k}, &count))
                backpack.push_back({{"slot", k}, {"item", item->title}, {"quantity", count}});
        }
    }
    j["backpack"] = std::move(backpack);
    const Craft* craft = scene->FindFirstActiveComponent<Craft>(true);
    // The recipe must be set as well as the panel found, since its product's title is read next;
    // otherwise "craft" is null and carries no progress.
    if (craft != nullptr && craft->GetCurrentRecipe() != nullptr) {
        j["craft"] = {{"recipe", craft->GetCurrentRecipe()->ItemToAdd->title},
                      {"running", craft->IsCraftInProcess},
                      {"progress", craft->GetCraftProgress()}};
    } else {
        j["craft"] = nullptr;
    }
    nlohmann::ordered_json chests = nlohmann::ordered_json::array();
    std::vector<Chest*> placed;
    scene->FindAllComponents(placed);
    const VoxelWorld* world = VoxelWorld::Of(scene);
    for (const Chest* chest : placed) {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const ItemStack& stack : chest->GetItems())
            items.push_back({{"item", stack.SavedTitle()}, {"quantity", stack.quantity}});
        const Vec3 at = chest->GetTransform().Position();
        // Chest transforms hold scene positions; the voxel world turns them into world coordinates
        // in double precision. Without a voxel world the scene position is written unchanged.
        const DVec3 position = world != nullptr ? world->ToWorldPosition(at) : DVec3(at);
        // Three bare numbers in braces become a JSON array, while the outer key and value pairs
        // become an object.
        chests.push_back({{"position", {position.x, position.y, position.z}},
                          {"loaded", chest->IsLoaded()},
                          {"items", std::move(items)}});
    }
    j["chests"] = std::move(chests);
    nlohmann::ordered_json fires = nlohmann::ordered_json::array();
    std::vector<FireCooking*> placedFires;
    scene->FindAllComponents(placedFires);
    for (const FireCooking* fire : placedFires) {
        nlohmann::ordered_json slots = nlohmann::ordered_json::array();
        for (const ItemStack& stack : fire->FireSlotItems) {
            // A stack whose item is not resolved but which still carries a missing title is listed
            // under SavedTitle, so it does not pass for an empty slot. Truly empty slots become
            // null and keep the later slots at their index.
            slots.push_back(stack.item != nullptr || !stack.missingTitle.empty()
                                ? nlohmann::ordered_json{{"item", stack.SavedTitle()},
                                                         {"quantity", stack.quantity}}
                                : nlohmann::ordered_json(nullptr));
        }
        const ItemStack& fuel = fire->FuelSlotItem;
        fires.push_back(
            {{"type", fire->Type == CookingType::Oven ? "Oven" : "Fire"},
             {"burning", fire->StartIgnite},
             {"slots", std::move(slots)},
             {"fuel", fuel.item != nullptr ? nlohmann::ordered_json{{"item", fuel.SavedTitle()},
                                                                    {"quantity", fuel.quantity}}
                                           : nlohmann::ordered_json(nullptr)}});
    }
    j["fires"] = std::move(fires);
    const FireUI* fireWindow = scene->FindFirstActiveComponent<FireUI>(true);
    // A window that is not found counts as closed, so the key is a plain boolean in either case;
    // the chest window is treated alike.
    j["cookingWindowOpen"] = fireWindow != nullptr && fireWindow->IsOpen();
    const ChestUI* chestWindow = scene->FindFirstActiveComponent<ChestUI>(true);
    j["chestWindowOpen"] = chestWindow != nullptr && chestWindow->IsChestOpen();
    j["description"] = DescriptionState(*scene);
    j["avatar"] = AvatarState(*scene);
    j["markers"] = MarkersState(*scene);
    j["cookingInfoOpen"] = fireWindow != nullptr && fireWindow->IsInfoOpen();
    j["inventoryInfoOpen"] = window->IsInfoOpen();
    AddSlotGestureState(j, *scene, *window);
    return j;
}

} // namespace hm
