// OffObjectOnNeededGameMode: hides its object in worlds of one mode (controls of the other).
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/voxel/types/game_mode.h"

namespace hm {

class OffObjectOnNeededGameMode : public Component {
public:
    using GameModeSource = std::function<GameMode()>;

    explicit OffObjectOnNeededGameMode(GameMode gameMode = GameMode::SurvivalMode)
        : _gameMode(gameMode) {}

    // Where the current world's mode is read. Until world settings exist the game installs
    // this; without a source the mode reads as SurvivalMode.
    static void SetGameModeSource(GameModeSource source) { _gameModeSource = std::move(source); }
    static GameMode CurrentGameMode();

    void Start() override;

private:
    GameMode _gameMode;
    static inline GameModeSource _gameModeSource;
};

} // namespace hm
