// The "AchievmentData" record: the points gathered towards each achievement.
#pragma once

namespace hm {

struct AchievmentSaveData {
    float MinerXP = 0.0f;
    float ZombieHunterXP = 0.0f;
    float BuilderXP = 0.0f;
    float RealPlayerXP = 0.0f;

    template <class V>
    void Describe(V& v) {
        v("MinerXP", MinerXP);
        v("ZombieHunterXP", ZombieHunterXP);
        v("BuilderXP", BuilderXP);
        v("RealPlayerXP", RealPlayerXP);
    }
};

} // namespace hm
