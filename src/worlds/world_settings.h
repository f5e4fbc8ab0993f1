// WorldSettings: the world chosen in the menu (name, mode, seed, generator, load or new), the one
// object that crosses from the menu scene to the world scene.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/voxel/types/game_mode.h"

namespace hm {

// Every scene may carry one; the first created lives on across scene changes and any later one
// removes itself, so the menu's choices reach the world and survive the way back.
class WorldSettings : public Component {
public:
    // The live instance; null until the first one has woken.
    static WorldSettings* Instance() { return _instance; }

    std::string WorldName; // also the world's save file name
    GameMode Mode = GameMode::SurvivalMode;
    std::int32_t Seed = 0;
    bool IsNeedLoadGame = false; // true: load the world's save at start; false: save it at start
    WorldGeneratorType WorldType = WorldGeneratorType::Standart;
    std::string LastPlayedWorldName; // written when leaving through the pause window

    void Awake() override;
    void OnDestroy() override;

private:
    inline static WorldSettings* _instance = nullptr;
};

} // namespace hm
