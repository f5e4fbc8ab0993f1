// Creature prefabs: the behaviour class a kind names, configured from its record.
#include "creatures/creature_prefabs.h"

#include <utility>

#include "creatures/agressive_enemy.h"
#include "creatures/creature_template.h"
#include "creatures/death_fx.h"
#include "creatures/harmless_enemy.h"
#include "creatures/skeleton_enemy.h"
#include "creatures/zombie_enemy.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/prefab_registry.h"
#include "platform/engine/scene.h"
#include "platform/model/box_model.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/box_collider.h"

namespace hm {

namespace {

// Registers one builder per creature kind, plus one for the death effect. When a builder runs, it
// looks its kind up by name and Build puts the components on the root and the box model on a
// child. AddBehaviour then picks the behaviour class, and Build copies the shared values and
// component links into it. The kind's values are read at build time from the shared template set,
// which each builder keeps alive.
Enemy& AddBehaviour(GameObject& root, const CreatureTemplate& kind) {
    // Shared by the three fighting classes, which all convert to AgressiveEnemy; the reference
    // comes back as the Enemy base that Build fills in further.
    auto configureAgressive = [&kind](AgressiveEnemy& enemy) -> Enemy& {
        enemy.DistanceToCanAttack = kind.DistanceToCanAttack;
        enemy.TimeToSetDamage = kind.TimeToSetDamage;
        enemy.Damage = kind.Damage;
        enemy._dieSounds = kind.DieSounds;
        enemy._agroSounds = kind.AgroSounds;
        return enemy;
    };
    switch (kind.Kind) {
    case CreatureKind::Agressive:
        return configureAgressive(root.AddComponent<AgressiveEnemy>());
    case CreatureKind::Zombie:
        return configureAgressive(root.AddComponent<ZombieEnemy>());
    case CreatureKind::Skeleton:
        return configureAgressive(root.AddComponent<SkeletonEnemy>());
    // Leaves the switch for the code below, which also gives every path a return value.
    case CreatureKind::Harmless:
        break;
    }
    HarmlessEnemy& animal = root.AddComponent<HarmlessEnemy>();
    animal.DistanceToRun = kind.DistanceToRun;
    return animal;
}

void Build(GameObject& root, const CreatureTemplate& kind) {
    Animator& animator = root.AddComponent<Animator>();
    NavAgent& agent = root.AddComponent<NavAgent>();
    agent.Radius = 0.3f;
    // Whole-number height from the box: 1.8 high gives 2, while exactly 1.0 still gives 1.
    agent.Height = kind.BoxSize[1] > 1.0f ? 2 : 1;
    agent.StoppingDistance = 0.1f;
    const Vec3 size{kind.BoxSize[0], kind.BoxSize[1], kind.BoxSize[2]};
    BoxCollider& box = root.AddComponent<BoxCollider>();
    box.SetSize(size);
    // The centre is raised by half the height so that the box starts at the root's feet: a 1.8
    // high box is centred at 0.9 and spans 0 to 1.8.
    box.SetCenter({0.0f, size.y * 0.5f, 0.0f});

    GameObject& body = root.GetScene().CreateObject("Body", &root.GetTransform());
    BoxModel& model = body.AddComponent<BoxModel>();
    model.Rig = kind.Rig;
    model.AnimatorLink = animator;

    Enemy& enemy = AddBehaviour(root, kind);
    // The same name is used to hand the body back to its pool after death, so it must match the
    // pool the copy was taken from.
    enemy.NameInPool = kind.Name;
    enemy.LootTable = kind.Loot;
    enemy.Agent = agent;
    enemy.Animator = animator;
    enemy.MyCollider = box;
    enemy.Render = model;
    enemy.MaxHealth = kind.MaxHealth;
    enemy.Experience = kind.Experience;
    enemy.WalkSpeed = kind.WalkSpeed;
    enemy.RunSpeed = kind.RunSpeed;
    enemy.RangeOfView = kind.RangeOfView;
    enemy.MaxTimeToChangePoint = kind.MaxTimeToChangePoint;
    enemy.MaxDistanceToSpawnPoint = kind.MaxDistanceToSpawnPoint;
    enemy._soundsNames = kind.Sounds;
    enemy._locName = kind.LocName;
}

} // namespace

void RegisterCreaturePrefabs(PrefabRegistry& prefabs,
                             std::shared_ptr<const CreatureTemplates> templates) {
    // Without templates no kinds are registered, but the death effect below still is.
    if (templates) {
        for (const CreatureTemplate& kind : templates->Kinds) {
            // The builder holds the whole set, so the kind and its loot table stay alive.
            prefabs.Register(std::string(CREATURE_PREFAB_FOLDER) + kind.Name,
                             [templates, name = kind.Name](GameObject& root) {
                                 if (const CreatureTemplate* k = templates->Find(name))
                                     Build(root, *k);
                             });
        }
    }
    prefabs.Register(std::string(DEATH_FX_PREFAB),
                     [](GameObject& root) { root.AddComponent<DeathFx>(); });
}

} // namespace hm
