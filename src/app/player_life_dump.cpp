// Reads the player's life, the backpacks, the flight and the pause where they act.
#include "app/player_life_dump.h"

#include <vector>

#include "chests/back_pack.h"
#include "core/game_save.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/player_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/die_window.h"
#include "player/fly_handler.h"
#include "player/player_respawner.h"
#include "ui/pause_window.h"

namespace hm {

namespace {
using Json = nlohmann::ordered_json;

// Gathers the player's state in a world into one JSON object, reading each value from the
// component or save data that holds it. PlayerLifeState goes from the scene to the voxel world,
// its player object and the avatar, and gives null if that chain breaks. BackPacks and Flight add
// their parts from the same scene, and Position writes all coordinates as [x, y, z] arrays.
Json Position(const Vec3& p) {
    return Json::array({p.x, p.y, p.z});
}

Json BackPacks(const Scene& scene) {
    std::vector<BackPack*> packs;
    scene.FindAllComponents(packs);
    Json list = Json::array();
    for (const BackPack* pack : packs) {
        // Packs on inactive objects are not counted as lying in the world.
        if (!pack->GetGameObject().ActiveInHierarchy())
            continue;
        Json items = Json::array();
        for (const ItemStack& stack : pack->GetItems()) {
            // Slots without a title or with nothing left are skipped, so "items" may be shorter
            // than the pack and its indices are not slot numbers.
            if (!stack.SavedTitle().empty() && stack.quantity > 0.0f)
                items.push_back({{"item", stack.SavedTitle()}, {"quantity", stack.quantity}});
        }
        list.push_back({{"position", Position(pack->GetTransform().Position())},
                        {"items", items},
                        {"timeLeft", pack->GetTimeToDelete()}});
    }
    return list;
}

Json Flight(const Scene& scene) {
    Json j = Json::object();
    // The mode and the remaining time come from the live handler, the two flags below from the
    // save data; either source may be absent without affecting the other.
    const FlyHandler* fly = scene.FindFirstActiveComponent<FlyHandler>(true);
    j["flyMode"] = fly != nullptr && fly->IsFlyMode();
    j["timeLeft"] = fly != nullptr ? Json(fly->TimeLeftText()) : Json(nullptr);
    const FlySaveData* data = GameSave::FlyData.get();
    j["IsTimeFlyOn"] = data != nullptr && data->IsTimeFlyOn;
    // Without save data the timer reads as stopped, whereas IsTimeFlyOn reads false.
    j["IsStopTimer"] = data == nullptr || data->IsStopTimer;
    return j;
}
} // namespace

Json PlayerLifeState(const Engine& engine) {
    const Scene* scene = engine.ActiveScene();
    const VoxelWorld* world = VoxelWorld::Of(scene);
    const GameObject* player = world != nullptr ? world->PlayerObject.Get() : nullptr;
    const PlayerAvatar* avatar = player != nullptr ? player->GetComponent<PlayerAvatar>() : nullptr;
    // Each lookup above passes a null on, so this one check covers a missing world, player or
    // avatar.
    if (avatar == nullptr)
        return nullptr;
    Json j = Json::object();
    j["life"] = avatar->GetLife();
    j["hungry"] = avatar->GetCurrentHungry();
    j["position"] = Position(player->GetTransform().Position());
    j["lastBedPosition"] = Position(avatar->LastBedPosition);
    const PlayerRespawner* respawner = scene->FindFirstActiveComponent<PlayerRespawner>();
    // The respawner's answer takes precedence; the avatar's own is used only when no respawner is
    // found.
    j["isDead"] = respawner != nullptr ? respawner->IsDead() : avatar->IsDead();
    j["isImmortal"] = respawner != nullptr && respawner->IsImmortal();
    j["immortalTimeLeft"] = respawner != nullptr ? respawner->TimeLeftImmortal() : 0.0f;
    const DieWindow* die = scene->FindFirstActiveComponent<DieWindow>();
    j["dieWindowOpen"] = die != nullptr && die->IsWindowShown();
    j["backPacks"] = BackPacks(*scene);
    j["flight"] = Flight(*scene);
    const PauseWindow* pause = scene->FindFirstActiveComponent<PauseWindow>();
    j["paused"] = pause != nullptr && pause->IsPaused();
    j["leavingToMenu"] = pause != nullptr && pause->IsLeaving();
    return j;
}

} // namespace hm
