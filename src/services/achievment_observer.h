// AchievmentObserver: the owner of the achievement points record ("AchievmentData"), one
// counter per track; the tracks are not fed by play yet.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class AchievmentObserver : public Component {
public:
    static constexpr float Minute = 60.0f;

    // Reads the stored counters, or writes all four at 0.
    void Start() override;

    void AddXPToMiner(float addXP);
    void AddXPToZombieHunter(float addXP);
    void AddXPToBuilder(float addXP);
    void AddXPToRealPlayer(float addXP);
};

} // namespace hm
