// The tools' dump section and the "give" line, read from the running world scene.
#include "app/tools_dump.h"

#include <vector>

#include "core/object_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/arrow.h"
#include "player/bow_fire.h"
#include "player/door.h"
#include "player/fishing.h"
#include "player/tnt.h"

namespace hm {

namespace {
using Json = nlohmann::ordered_json;

// ToWorldPosition turns the transform's scene position into double-precision world coordinates,
// and the player, arrows, TNT and doors all go through here, so their positions can be compared
// with each other.
Json Position(const VoxelWorld& world, const Transform& transform) {
    const DVec3 at = world.ToWorldPosition(transform.Position());
    return Json::array({at.x, at.y, at.z});
}

// Gives null at the first missing link: no world, no player object, or a player without the
// component. A non-null result therefore also proves that the world pointer is non-null, and both
// callers rely on that before they dereference it.
PlayerAvatar* Avatar(const VoxelWorld* world) {
    const GameObject* player = world != nullptr ? world->PlayerObject.Get() : nullptr;
    return player != nullptr ? player->GetComponent<PlayerAvatar>() : nullptr;
}
} // namespace

// Each list is present even when empty, so a reader of the dump can tell "no arrows" from "no
// player", where the whole section is null.
Json PlayerToolsState(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    const VoxelWorld* world = VoxelWorld::Of(scene);
    PlayerAvatar* avatar = Avatar(world);
    if (avatar == nullptr)
        return nullptr;
    Json j = Json::object();
    const ItemStack inHand = avatar->GetSelectedItem();
    // Both branches are spelled as Json because the conditional needs one common type; an empty
    // hand is written as null.
    j["inHand"] = inHand.item != nullptr ? Json(inHand.item->title) : Json(nullptr);
    j["playerPosition"] = Position(*world, avatar->GetTransform());

    Json arrows = Json::array();
    // Without a pool, or without records for arrows, the array simply stays empty.
    if (const ObjectPool* pool = ObjectPool::instance) {
        if (const auto* records = pool->FindRecords(Arrow::NAME_ARROW_IN_POOL)) {
            for (const PoolManagerRec& rec : *records) {
                const Arrow* arrow =
                    rec.go.Get() != nullptr ? rec.go->GetComponent<Arrow>() : nullptr;
                // The pool's records also cover arrows waiting for reuse, and a record's object
                // may be gone. Only an arrow that is handed out, still exists and is live gets
                // listed.
                if (rec.isFree || arrow == nullptr || !arrow->IsLive())
                    continue;
                arrows.push_back({{"position", Position(*world, arrow->GetTransform())},
                                  {"stuck", arrow->IsStuck()},
                                  {"stuckFor", arrow->StuckFor()},
                                  {"enemy", arrow->IsEnemyArrow()}});
            }
        }
    }
    j["arrows"] = arrows;

    std::vector<TNT*> blocks;
    scene->FindAllComponents(blocks);
    Json tnt = Json::array();
    // Blocks that have started to explode are listed too, told apart by their "exploded" flag.
    for (const TNT* block : blocks)
        tnt.push_back({{"position", Position(*world, block->GetTransform())},
                       {"timeLeft", block->TimeLeft()},
                       {"exploded", block->IsExplosionStart()}});
    j["tnt"] = tnt;

    std::vector<Door*> doors;
    scene->FindAllComponents(doors);
    Json doorList = Json::array();
    for (const Door* door : doors)
        doorList.push_back({{"position", Position(*world, door->GetTransform())},
                            {"open", door->IsOpen()},
                            {"angle", door->CurrentAngle()}});
    j["doors"] = doorList;

    const GameObject& player = avatar->GetGameObject();
    const BowFire* bow = player.GetComponent<BowFire>();
    // A player without the bow component reads as false here, while one without the fishing
    // component gives null below.
    j["bowDrawn"] = bow != nullptr && bow->IsBowFireActive();
    const Fishing* fishing = player.GetComponent<Fishing>();
    j["fishing"] = fishing == nullptr ? Json(nullptr)
                                      : Json({{"running", fishing->IsFishingStart()},
                                              {"bitten", fishing->IsFishingComplete()},
                                              {"timeLeft", fishing->CurrentTime()}});
    return j;
}

// The result is false without a player, for an unknown item, or when the inventory call itself
// returns false.
bool GivePlayerItem(Engine& engine, std::string_view title, float quantity) {
    const VoxelWorld* world = VoxelWorld::Of(engine.ActiveScene());
    PlayerAvatar* avatar = Avatar(world);
    if (avatar == nullptr)
        return false;
    const ItemDefinition* item = world->Catalogue().GetItemByTitle(title).item;
    // The title has priority: the asset name is looked up only when no item has that title.
    if (item == nullptr)
        item = world->Catalogue().GetItemByName(title).item;
    return item != nullptr && avatar->AddInventoryItem(item, quantity, true);
}

} // namespace hm
