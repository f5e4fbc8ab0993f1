// GameServices: the application's long-lived services that scene content is wired to.
#pragma once

#include <vector>

#include "core/object_pool.h"

namespace hm {

class AchievementsSdk;
class AdsSdk;
class AnalyticsSdk;
class Browser;
class Localization;
class ReviewSdk;

// Owned by the application (or a test harness) and outliving every scene. A scene section
// whose service is missing leaves that part out, so tests can build bare scenes.
struct GameServices {
    const Localization* localization = nullptr;
    AnalyticsSdk* analytics = nullptr;
    AdsSdk* ads = nullptr;
    ReviewSdk* review = nullptr;
    AchievementsSdk* achievements = nullptr;
    Browser* browser = nullptr;
    // The world scene's pools, read from data/pools/World.json when the game starts.
    std::vector<PoolManagerEntry> worldPools;
};

} // namespace hm
