// WorldDefinition: the data record of one terrain generator (seed, heights, water, noise,
// biomes, ores, vegetation), read from "WorldDefinitions/<name>.json".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/voxel/types/game_mode.h"

namespace hm {

class Resources;

// Fractal noise: `Octaves` layers, each `Lacunarity` times the frequency and `Gain` times the
// amplitude of the one before. Frequencies are in cycles per voxel.
struct NoiseSettings {
    float Frequency = 0.01f;
    int Octaves = 4;
    float Lacunarity = 2.0f;
    float Gain = 0.5f;

    template <class V>
    void Describe(V& v) {
        v("Frequency", Frequency);
        v("Octaves", Octaves);
        v("Lacunarity", Lacunarity);
        v("Gain", Gain);
    }
};

// Height of the ground surface. `Shape`: "Noise" rolling terrain, "Island" the same lowered to
// a sea floor outside a radius around the centre, "Flat" exactly `BaseHeight` everywhere.
struct TerrainSettings {
    std::string Shape = "Noise";
    int BaseHeight = 64;
    // The rolling amplitude grows with the hilliness climate value from Min to Max.
    float MinAmplitude = 3.0f;
    float MaxAmplitude = 20.0f;
    NoiseSettings Height;
    // Sharp peaks: a ridged noise added where hilliness is high, times this.
    float RidgeAmplitude = 0.0f;
    NoiseSettings Ridge;
    // Domain warp bends the height field so coasts and ridges are not grid-aligned.
    float WarpStrength = 0.0f;
    float WarpFrequency = 0.004f;
    float IslandCentreX = 0.0f;
    float IslandCentreZ = 0.0f;
    float IslandRadius = 0.0f;  // full height inside this distance
    float IslandFalloff = 0.0f; // distance over which it sinks to the sea floor
    int SeaFloorHeight = 40;

    template <class V>
    void Describe(V& v) {
        v("Shape", Shape);
        v("BaseHeight", BaseHeight);
        v("MinAmplitude", MinAmplitude);
        v("MaxAmplitude", MaxAmplitude);
        v("Height", Height);
        v("RidgeAmplitude", RidgeAmplitude);
        v("Ridge", Ridge);
        v("WarpStrength", WarpStrength);
        v("WarpFrequency", WarpFrequency);
        v("IslandCentreX", IslandCentreX);
        v("IslandCentreZ", IslandCentreZ);
        v("IslandRadius", IslandRadius);
        v("IslandFalloff", IslandFalloff);
        v("SeaFloorHeight", SeaFloorHeight);
    }
};

// Three slow noises, each about -1..1, that choose biomes and shape the terrain.
struct ClimateSettings {
    float TemperatureFrequency = 0.002f;
    float HumidityFrequency = 0.0025f;
    float HillinessFrequency = 0.003f;

    template <class V>
    void Describe(V& v) {
        v("TemperatureFrequency", TemperatureFrequency);
        v("HumidityFrequency", HumidityFrequency);
        v("HillinessFrequency", HillinessFrequency);
    }
};

struct TreeSettings {
    std::string Trunk;
    std::string Leaves;
    int MinHeight = 4;
    int MaxHeight = 6;
    std::string Shape = "Round"; // "Round" or "Spruce"

    template <class V>
    void Describe(V& v) {
        v("Trunk", Trunk);
        v("Leaves", Leaves);
        v("MinHeight", MinHeight);
        v("MaxHeight", MaxHeight);
        v("Shape", Shape);
    }
};

// A biome is chosen where the climate lies inside its ranges; the first match wins and the
// last biome is the fallback. Densities are chances per surface column.
struct BiomeDefinition {
    std::string Name;
    float MinTemperature = -9.0f;
    float MaxTemperature = 9.0f;
    float MinHumidity = -9.0f;
    float MaxHumidity = 9.0f;
    float MinHilliness = -9.0f;
    float MaxHilliness = 9.0f;
    std::string Surface = "Grass";
    std::string Subsurface = "Dirt";
    int SubsurfaceDepth = 3;
    std::string Stone = "Stone";
    std::string Shore = "Sand"; // surface of columns at or below the water line
    std::vector<TreeSettings> Trees;
    float TreeDensity = 0.0f;
    std::string Cactus;
    float CactusDensity = 0.0f;
    std::vector<std::string> Flowers;
    float FlowerDensity = 0.0f;
    std::string Grass;
    float GrassDensity = 0.0f;

    template <class V>
    void Describe(V& v) {
        v("Name", Name);
        v("MinTemperature", MinTemperature);
        v("MaxTemperature", MaxTemperature);
        v("MinHumidity", MinHumidity);
        v("MaxHumidity", MaxHumidity);
        v("MinHilliness", MinHilliness);
        v("MaxHilliness", MaxHilliness);
        v("Surface", Surface);
        v("Subsurface", Subsurface);
        v("SubsurfaceDepth", SubsurfaceDepth);
        v("Stone", Stone);
        v("Shore", Shore);
        v("Trees", Trees);
        v("TreeDensity", TreeDensity);
        v("Cactus", Cactus);
        v("CactusDensity", CactusDensity);
        v("Flowers", Flowers);
        v("FlowerDensity", FlowerDensity);
        v("Grass", Grass);
        v("GrassDensity", GrassDensity);
    }
};

// Veins: per chunk, `VeinsPerChunk` random walks of `VeinSize` steps that replace stone.
struct OreSettings {
    std::string Kind;
    int MinHeight = 1;
    int MaxHeight = 64;
    int VeinsPerChunk = 1;
    int VeinSize = 6;

    template <class V>
    void Describe(V& v) {
        v("Kind", Kind);
        v("MinHeight", MinHeight);
        v("MaxHeight", MaxHeight);
        v("VeinsPerChunk", VeinsPerChunk);
        v("VeinSize", VeinSize);
    }
};

// Ground layers of a flat world, from the bottom up.
struct LayerSettings {
    std::string Kind;
    int Thickness = 1;

    template <class V>
    void Describe(V& v) {
        v("Kind", Kind);
        v("Thickness", Thickness);
    }
};

struct WorldDefinition {
    std::string Name; // the file's name; also names "Worlds/<Name>/SavedGames/"
    // A WorldGeneratorType name.
    std::string Type{WorldGeneratorTypeName(WorldGeneratorType::Standart)};
    std::int32_t Seed = 0;
    int WaterLevel = 60;      // water fills voxel rows y < WaterLevel above the ground
    bool FreezeWater = false; // the top water row becomes ice
    std::string Water = "Water";
    std::string Ice = "Ice";
    std::string Bedrock = "Bedrock";
    TerrainSettings Terrain;
    ClimateSettings Climate;
    std::vector<BiomeDefinition> Biomes;
    std::vector<OreSettings> Ores;
    std::vector<LayerSettings> Layers;

    template <class V>
    void Describe(V& v) {
        v("Type", Type);
        v("Seed", Seed);
        v("WaterLevel", WaterLevel);
        v("FreezeWater", FreezeWater);
        v("Water", Water);
        v("Ice", Ice);
        v("Bedrock", Bedrock);
        v("Terrain", Terrain);
        v("Climate", Climate);
        v("Biomes", Biomes);
        v("Ores", Ores);
        v("Layers", Layers);
    }

    static constexpr std::string_view FOLDER = "WorldDefinitions";

    // Every definition of the folder, in file name order; a file that does not parse or has
    // an unknown Type throws DataError naming it. Kind names are checked by TerrainGenerator.
    static std::vector<WorldDefinition> LoadAll(const Resources& resources);
    // The five definitions indexed by WorldGeneratorType; a missing one throws DataError.
    static std::vector<WorldDefinition> LoadByType(const Resources& resources);
};

} // namespace hm
