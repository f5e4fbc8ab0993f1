// The dump's "pickedPortion", "splitter", "flyingIcons" and "infoPopUp".
#include "app/slot_gestures_dump.h"

#include <string>
#include <vector>

#include "items/draggable_item_icon.h"
#include "items/inventory_ui.h"
#include "items/split_items.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "ui/window_info_pop_up.h"

namespace hm {

namespace {
// Walks from the object up to its root and puts each parent's name in front: "Slot" becomes
// "Panel/Slot", then "Canvas/Panel/Slot".
std::string PathOf(const GameObject& go) {
    std::string path;
    for (const Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent())
        path = t->GetGameObject().Name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Adds half a pixel and cuts the fraction, so 10.4 gives 10 and 10.6 gives 11. The two numbers
// become a JSON array.
nlohmann::ordered_json Point(Vec2 p) {
    // Whole pixels: a picture that landed reads the same on every machine.
    return {static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f)};
}
} // namespace

// Writes its four keys on every call, whatever is going on: a gesture not in progress reads as 0,
// null or an empty array, so a script can look up a key without testing for it first.
void AddSlotGestureState(nlohmann::ordered_json& j, Scene& scene, const InventoryUI& window) {
    const OperationsForItems* operations = window.Operations();
    SlotsManager* slots = window.Slots();
    float portion = 0.0f;
    // The portion stays 0 unless a slot is picked and the manager still finds a model for it;
    // CacheSlot is tested before it is dereferenced.
    if (operations != nullptr && operations->CacheSlot && slots != nullptr) {
        if (const SlotModel* picked = slots->Slot(*operations->CacheSlot))
            portion = picked->SplitItemCount;
    }
    j["pickedPortion"] = static_cast<int>(portion);

    const SplitItems* splitter = scene.FindFirstActiveComponent<SplitItems>(true);
    // The component can exist while the splitter is not shown, so IsShown decides between the
    // object and null.
    if (splitter != nullptr && splitter->IsShown()) {
        j["splitter"] = {{"count", splitter->GetSplitCount()},
                         {"of", static_cast<int>(splitter->MaxValue())},
                         {"counting", splitter->IsCounting()}};
    } else {
        j["splitter"] = nullptr;
    }

    nlohmann::ordered_json flying = nlohmann::ordered_json::array();
    std::vector<DraggableItemIcon*> icons;
    scene.FindAllComponents(icons);
    for (const DraggableItemIcon* icon : icons) {
        // An icon counts as flying only while it is active in the hierarchy; the others found in
        // the scene are passed over.
        if (!icon->GetGameObject().ActiveInHierarchy())
            continue;
        flying.push_back({{"sprite", icon->Sprite()},
                          {"position", Point(icon->Position())},
                          {"progress", icon->Progress()}});
    }
    j["flyingIcons"] = std::move(flying);

    const WindowInfoPopUp* info = scene.FindFirstActiveComponent<WindowInfoPopUp>(true);
    if (info != nullptr && info->IsOpen()) {
        nlohmann::ordered_json hidden = nlohmann::ordered_json::array();
        for (const Ref<GameObject>& go : info->Hidden()) {
            const GameObject* object = go.Get();
            // The pop-up's list holds references to objects that may be gone or switched on again.
            // Only those that still exist and are themselves inactive are listed, by full path.
            if (object != nullptr && !object->ActiveSelf())
                hidden.push_back(PathOf(*object));
        }
        j["infoPopUp"] = {{"term", info->Term()}, {"hidden", std::move(hidden)}};
    } else {
        j["infoPopUp"] = nullptr;
    }
}

} // namespace hm
