// BackPack: the countdown and the return to the pool.
#include "chests/back_pack.h"

#include "core/object_pool.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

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
    // Emptied first, so the next use does not begin with old items.
    GetItems().clear();
    OnRefreshInventoryContent.Raise();
    if (ObjectPool* pool = ObjectPool::instance)
        pool->ReturnToPool(NAME_IN_POOL, &GetGameObject());
    else
        GetGameObject().SetActive(false);
}

} // namespace hm
