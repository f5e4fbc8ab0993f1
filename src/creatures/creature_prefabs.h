// The templates the world's pools copy creatures and their death puff from.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace hm {

class PrefabRegistry;
struct CreatureTemplates;

constexpr std::string_view CREATURE_PREFAB_FOLDER = "Prefabs/";
constexpr std::string_view DEATH_FX_PREFAB = "Prefabs/DeathFX";

// "Prefabs/<Name>" for every kind and "Prefabs/DeathFX". A creature is a root with its agent,
// hit box, animator and behaviour, and one child, its box model, which sinks after death.
void RegisterCreaturePrefabs(PrefabRegistry& prefabs,
                             std::shared_ptr<const CreatureTemplates> templates);

} // namespace hm
