// The "RecipeData" record: recipe unlocks and the videos left before the next TNT batch.
#pragma once

#include <vector>

#include "core/recipe_save_data.h"

namespace hm {

struct RecipeDataStruct {
    std::vector<RecipeSaveData> RecipesSaveData;
    int CountCostWatchTNT = 0;

    template <class V>
    void Describe(V& v) {
        v("RecipesSaveData", RecipesSaveData);
        v("CountCostWatchTNT", CountCostWatchTNT);
    }
};

} // namespace hm
