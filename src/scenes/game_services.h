// GameServices: the application's long-lived services that scene content is wired to.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "core/object_pool.h"
#include "crafting/recipe_book.h"
#include "creatures/creature_template.h"
#include "creatures/mobs_generator.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/world_definition.h"
#include "settings/outside_links.h"
#include "worlds/world_seed_generator.h"

namespace hm {

class AchievementsSdk;
class AdsSdk;
class AnalyticsSdk;
class Browser;
class Localization;
class Resources;
class ReviewSdk;

// Owned by the application (or a test harness) and outliving every scene. A scene section
// whose service is missing leaves that part out, so tests can build bare scenes.
struct GameServices {
    // Not const: the language window switches the language.
    Localization* localization = nullptr;
    AnalyticsSdk* analytics = nullptr;
    AdsSdk* ads = nullptr;
    ReviewSdk* review = nullptr;
    AchievementsSdk* achievements = nullptr;
    Browser* browser = nullptr;
    // The world scene's pools, read from data/pools/World.json when the game starts.
    std::vector<PoolManagerEntry> worldPools;
    // The voxel world's data, read once at start: the catalogue of voxel kinds and items, the
    // five world definitions in generator order and the seed lists of new worlds.
    std::shared_ptr<const VoxelCatalogue> voxelCatalogue;
    // Every recipe of the four sections, checked against the catalogue at start.
    std::shared_ptr<const RecipeBook> recipes;
    std::vector<WorldDefinition> worldDefinitions;
    // The creature kinds with their loot tables, and the spawner's settings.
    std::shared_ptr<const CreatureTemplates> creatures;
    MobsGeneratorSettings mobsGenerator;
    WorldSeedLists worldSeeds;
    // The user's data folder (world files) and the data root (preset worlds).
    std::filesystem::path userDataFolder;
    const Resources* resources = nullptr;
    // The addresses the link buttons open, read from the data root at start.
    std::shared_ptr<const OutsideLinks> outsideLinks;
};

} // namespace hm
