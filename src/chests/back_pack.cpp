// BackPack: the countdown, the return to the pool and the backpack's entries in the world file.
#include "chests/back_pack.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/object_pool.h"
#include "items/item_save_struct.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/json/json.h"
#include "platform/voxel/world/voxel_world.h"

namespace hm {

void BackPack::OnEnable() {
    Chest::OnEnable();
    // A pack reused from the pool still carries the timer of its last use, so the full count must
    // start again.
    StartTimer();
}

bool BackPack::IsNeedDelete() {
    // Each call takes off a frame's time, so call it once per frame.
    _timeToDelete -= GetTime().deltaTime;
    return _timeToDelete < 0.0f;
}

void BackPack::Update() {
    if (!IsNeedDelete())
        return;
    GetItems().clear();
    _keptItemsText.clear();
    OnRefreshInventoryContent.Raise();
    if (ObjectPool* pool = ObjectPool::instance)
        pool->ReturnToPool(NAME_IN_POOL, &GetGameObject());
    // One brought back by a world load was never the pool's, so the pool leaves it alone;
    // switched off, it is not saved again either.
    if (GetGameObject().ActiveSelf())
        GetGameObject().SetActive(false);
}

void BackPack::OnSaveGame(SaveDictionary& dictionary) {
    // Contents that could not be read are written back as they came, until the player has
    // put something in this backpack of their own.
    if (!_keptItemsText.empty() && GetItems().empty()) {
        dictionary.Set(ITEMS_KEY, _keptItemsText);
    } else {
        std::vector<ItemSaveStruct> records;
        records.reserve(GetItems().size());
        // A stack of an item this version does not know keeps its title and is saved too.
        for (const ItemStack& stack : GetItems()) {
            if (!stack.SavedTitle().empty() && stack.quantity > 0.0f)
                records.push_back(ToSaveStruct(stack));
        }
        dictionary.Set(ITEMS_KEY, json::Write(records));
    }
    dictionary.Set(TIME_KEY, std::to_string(_timeToDelete));
}

void BackPack::OnLoadGame(const SaveDictionary& dictionary) {
    if (const std::string* time = dictionary.Find(TIME_KEY)) {
        char* end = nullptr;
        const float value = std::strtof(time->c_str(), &end);
        if (end != time->c_str() && std::isfinite(value))
            _timeToDelete = std::min(value, DELETE_TIME);
        else {
            Log::Warning("BackPack: unreadable time left '" + *time + "'; it starts again.");
            StartTimer();
        }
    }
    const std::string* text = dictionary.Find(ITEMS_KEY);
    if (text == nullptr)
        return;
    std::vector<ItemSaveStruct> records;
    if (const json::ReadResult result = json::Read(*text, records); !result) {
        Log::Warning("BackPack: unreadable contents (" + result.Error +
                     "); they are kept in the world file as they are.");
        _keptItemsText = *text;
        return;
    }
    _keptItemsText.clear();
    const VoxelWorld* world = World();
    const VoxelCatalogue* catalogue = world != nullptr ? &world->Catalogue() : nullptr;
    GetItems().clear();
    for (const ItemSaveStruct& record : records)
        GetItems().push_back(FromSaveStruct(record, catalogue));
    OnRefreshInventoryContent.Raise();
}

} // namespace hm
