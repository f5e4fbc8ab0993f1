// WorldSeedGenerator: seed choice per generator and the seed lists from data.
#include "worlds/world_seed_generator.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/engine/random.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"

namespace hm {

// Chooses a new world's seed by generator and reads the seed lists that choice draws on.
// LoadSeedLists checks the whole file and returns the lists, which reach GetSeed through the
// constructor. GetSeed changes no member, so with a TimeSeed that returns a fixed value the same
// generator type gets the same seed again.
std::int32_t WorldSeedGenerator::GetSeed(WorldGeneratorType type) const {
    const std::uint64_t seed =
        TimeSeed ? TimeSeed()
                 : static_cast<std::uint64_t>(
                       std::chrono::system_clock::now().time_since_epoch().count());
    Random random(seed);
    // Drawn before the switch for every type, so a list pick is the second draw from this source
    // and r is ready as the fallback.
    const std::int32_t r = random.Range(0, RANDOM_SEED_LIMIT);
    // An empty list, as in a component built with the default argument, yields r instead of an
    // index into nothing.
    const auto pick = [&](const std::vector<std::int32_t>& list) {
        return list.empty()
                   ? r
                   : list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
    };
    switch (type) {
    case WorldGeneratorType::Mountains:
        return pick(_lists.MountainMapSeeds);
    case WorldGeneratorType::Island:
        return IslandSeed;
    case WorldGeneratorType::Standart:
        return pick(_lists.DefaultMapSeeds);
    case WorldGeneratorType::Flat:
    case WorldGeneratorType::Winter:
        return r;
    }
    // Reached only when type holds a value outside the named generators, for example one cast from
    // a number.
    return r;
}

WorldSeedLists WorldSeedGenerator::LoadSeedLists(const Resources& resources) {
    const std::string path(SEEDS_RESOURCE);
    const auto file = resources.Resolve(path);
    const std::optional<std::string> text = resources.ReadText(path);
    // Errors name the resolved file if there is one, otherwise the resource name.
    const std::string where = file ? file->string() : path;
    if (!text)
        throw DataError(where, "the file is missing");
    // The false turns parse exceptions off; broken text comes back as a discarded value and is
    // reported as a DataError like the other failures.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw DataError(where, "not a JSON object");
    WorldSeedLists lists;
    const auto read = [&](const char* key, std::vector<std::int32_t>& out) {
        // A list that is missing or empty would give new worlds seeds the file does not hold.
        const auto it = json.find(key);
        if (it == json.end())
            throw DataError(where, std::string(key) + ": missing");
        if (!it->is_array())
            throw DataError(where, std::string("\"") + key + "\" is not a list of seeds");
        for (const nlohmann::json& value : *it) {
            // The type test comes first, so get never runs on a string or a fraction. The range is
            // checked in 64 bits because 2147483648 would no longer be recognisable after the cast
            // to 32.
            if (!value.is_number_integer() || value.get<std::int64_t>() < INT32_MIN ||
                value.get<std::int64_t>() > INT32_MAX)
                throw DataError(where, std::string("\"") + key + "\" holds " + value.dump() +
                                           ", which is not a 32-bit whole number");
            out.push_back(static_cast<std::int32_t>(value.get<std::int64_t>()));
        }
        if (out.empty())
            throw DataError(where, std::string(key) + ": the list is empty");
    };
    // The first faulty list throws, so a caller never receives half-filled lists.
    read("DefaultMapSeeds", lists.DefaultMapSeeds);
    read("MountainMapSeeds", lists.MountainMapSeeds);
    return lists;
}

} // namespace hm
