// WorldSettings: one instance for the whole run.
#include "worlds/world_settings.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace hm {

void WorldSettings::Awake() {
    if (_instance != nullptr && _instance != this) {
        GetEngine().Destroy(*this);
        return;
    }
    _instance = this;
    GetEngine().DontDestroyOnLoad(GetGameObject());
}

void WorldSettings::OnDestroy() {
    if (_instance == this)
        _instance = nullptr;
}

} // namespace hm
