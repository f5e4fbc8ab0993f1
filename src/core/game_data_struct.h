// The "GameData" record: first-start flag, the skins' unlock states and the worn skin.
#pragma once

#include <string>
#include <vector>

#include "core/skin_save_data.h"

namespace hm {

struct GameDataStruct {
    bool IsFirstStart = false;
    std::vector<SkinSaveData> Skins;
    std::string CurrentSkinName;

    template <class V>
    void Describe(V& v) {
        v("IsFirstStart", IsFirstStart);
        v("Skins", Skins);
        v("CurrentSkinName", CurrentSkinName);
    }
};

} // namespace hm
