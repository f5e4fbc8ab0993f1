// The saved unlock state of one shop skin, an entry of the "GameData" record.
#pragma once

#include <string>
#include <utility>

namespace hm {

struct SkinSaveData {
    std::string SkinName;
    bool IsSkinPurchased = false;
    int CountWatchNeedToOpenSkin = 0;

    SkinSaveData() = default;
    SkinSaveData(std::string skinName, int countWatchNeedToOpenSkin)
        : SkinName(std::move(skinName)), CountWatchNeedToOpenSkin(countWatchNeedToOpenSkin) {}

    template <class V>
    void Describe(V& v) {
        v("SkinName", SkinName);
        v("IsSkinPurchased", IsSkinPurchased);
        v("CountWatchNeedToOpenSkin", CountWatchNeedToOpenSkin);
    }
};

} // namespace hm
