// MetaData: the small record the world list shows for each world (date, mode, seed,
// generator), kept in the key-value store under the mode's prefix and the world name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/voxel/types/game_mode.h"

namespace hm {

class KeyValueStore;

struct MetaData {
    std::string SaveTime; // "dd/MM/yyyy" with the device's date separator
    GameMode Mode = GameMode::SurvivalMode;
    std::int32_t Seed = 0;
    WorldGeneratorType WorldType = WorldGeneratorType::Standart;

    MetaData() = default;
    MetaData(std::string saveTime, GameMode mode, std::int32_t seed, WorldGeneratorType worldType)
        : SaveTime(std::move(saveTime)), Mode(mode), Seed(seed), WorldType(worldType) {}

    template <class V>
    void Describe(V& v) {
        v("SaveTime", SaveTime);
        v("Mode", Mode);
        v("Seed", Seed);
        v("WorldType", WorldType);
    }

    friend bool operator==(const MetaData&, const MetaData&) = default;
};

// The record of a world, or nothing when the key is absent or its text does not parse (the
// world list then does not show the world, and its file stays on disk).
std::optional<MetaData> ReadMetaData(const KeyValueStore& store, std::string_view key);
void WriteMetaData(KeyValueStore& store, std::string_view key, const MetaData& data);

} // namespace hm
