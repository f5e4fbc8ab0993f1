// WorldSeedGenerator: the seed a new world gets for its generator: one from the configured
// lists for standard and mountain worlds, the island's own, or a random one.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/voxel/types/game_mode.h"

namespace hm {

class Resources;

struct WorldSeedLists {
    std::vector<std::int32_t> DefaultMapSeeds;
    std::vector<std::int32_t> MountainMapSeeds;
};

class WorldSeedGenerator : public Component {
public:
    static constexpr std::int32_t IslandSeed = 100;
    // Random seeds are drawn from [0, RANDOM_SEED_LIMIT).
    static constexpr std::int32_t RANDOM_SEED_LIMIT = 99999;
    static constexpr std::string_view SEEDS_RESOURCE = "WorldSeeds.json";

    explicit WorldSeedGenerator(WorldSeedLists lists = {}) : _lists(std::move(lists)) {}

    // Each call draws from a fresh source seeded from the clock (tests replace the clock).
    std::int32_t GetSeed(WorldGeneratorType type) const;

    std::function<std::uint64_t()> TimeSeed;

    // "WorldSeeds.json" of the data root: {"DefaultMapSeeds": [...], "MountainMapSeeds": [...]}.
    // Throws DataError naming the file when it is missing or malformed.
    static WorldSeedLists LoadSeedLists(const Resources& resources);

private:
    WorldSeedLists _lists;
};

} // namespace hm
