// WorkBench: a placed workbench. While the player stands within its zone, crafting takes the
// bench's times, workbench-only recipes can be made and "WorkbenchActivated" stays on screen.
#pragma once

#include <string_view>

#include "items/game_tool.h"
#include "platform/math/math.h"

namespace hm {

class WorkBench : public GameTool {
public:
    static constexpr std::string_view MESSAGE = "WorkbenchActivated";
    // The zone around the bench's cell, in cells: as far as the player can reach it.
    static constexpr float ZONE_HALF_WIDTH = 2.5f;
    static constexpr float ZONE_HEIGHT = 3.0f;

    void Update() override;
    void OnDisable() override;

    bool IsPlayerInZone() const { return _isActive; }

private:
    void ChangeBenchState(bool isWork);

    bool _isActive = false;
};

} // namespace hm
