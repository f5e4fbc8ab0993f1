// CreatureTemplate: one creature kind's configured values, read from "Creatures/<Name>.json";
// the file name is the pool name the kind is taken from.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chests/loot_spawn_table.h"

namespace hm {

class Resources;

// Which behaviour class the kind uses.
enum class CreatureKind : std::int32_t { Agressive = 0, Zombie = 1, Skeleton = 2, Harmless = 3 };

struct CreatureTemplate {
    static constexpr std::string_view FOLDER = "Creatures";

    CreatureKind Kind = CreatureKind::Harmless;
    std::string Rig;
    std::string LocName;
    // Names a table of the loot folder; empty drops nothing.
    std::string LootTable;
    int MaxHealth = 10;
    int Experience = 0;
    float WalkSpeed = 1.0f;
    float RunSpeed = 3.0f;
    float RangeOfView = 10.0f;
    float MaxTimeToChangePoint = 5.0f;
    float MaxDistanceToSpawnPoint = 16.0f;
    std::vector<std::string> Sounds;
    std::vector<std::string> DieSounds;
    std::vector<std::string> AgroSounds;
    float DistanceToCanAttack = 1.5f;
    float TimeToSetDamage = 1.0f;
    int Damage = 0;
    float DistanceToRun = 5.0f;
    // The hit box, standing on the creature's feet.
    std::vector<float> BoxSize{0.8f, 1.0f, 0.8f};

    // The file's name: the pool name.
    std::string Name;
    // Resolved from LootTable by LoadAll.
    const LootSpawnTable* Loot = nullptr;

    template <class V>
    void Describe(V& v) {
        v("Kind", Kind);
        v("Rig", Rig);
        v("LocName", LocName);
        v("LootTable", LootTable);
        v("MaxHealth", MaxHealth);
        v("Experience", Experience);
        v("WalkSpeed", WalkSpeed);
        v("RunSpeed", RunSpeed);
        v("RangeOfView", RangeOfView);
        v("MaxTimeToChangePoint", MaxTimeToChangePoint);
        v("MaxDistanceToSpawnPoint", MaxDistanceToSpawnPoint);
        v("Sounds", Sounds);
        v("DieSounds", DieSounds);
        v("AgroSounds", AgroSounds);
        v("DistanceToCanAttack", DistanceToCanAttack);
        v("TimeToSetDamage", TimeToSetDamage);
        v("Damage", Damage);
        v("DistanceToRun", DistanceToRun);
        v("BoxSize", BoxSize);
    }
};

// Every creature kind with the loot tables they name; the tables must outlive the kinds.
struct CreatureTemplates {
    std::vector<LootSpawnTable> LootTables;
    std::vector<CreatureTemplate> Kinds;

    const CreatureTemplate* Find(std::string_view name) const;

    // A file that does not parse, a kind outside 0..3, a loot table that does not exist, a
    // box size that is not three positive numbers or a health below 1 throws DataError.
    static std::shared_ptr<const CreatureTemplates> Load(const Resources& resources,
                                                         const VoxelCatalogue& catalogue);
};

} // namespace hm
