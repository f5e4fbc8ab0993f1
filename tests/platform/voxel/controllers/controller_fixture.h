// A headless world for the controller tests: a real engine and physics world, a living voxel
// world over a bare flat terrain (no trees, flowers or grass), and a player with its avatar,
// both controllers, a character controller, a capsule collider and a camera. Input is written
// in the engine's input phase, as the platform's input layer does.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "platform/voxel/voxel_test_support.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"
#include "support/temp_folder.h"

namespace hm::test {

constexpr float FRAME = 1.0f / 60.0f;
// The flat world's ground: the top face of the highest voxel is at this height.
constexpr int GROUND = 20;
constexpr int PLAYER_LAYER = 9;
// The character controller and the capsule share this height and radius, so switching the view
// does not change the player's size.
constexpr float PLAYER_HEIGHT = 1.8f;
constexpr float PLAYER_RADIUS = 0.3f;

// Counts raises of the controllers' events.
struct EventCounts {
    int hits = 0;
    int releases = 0;
    int doubleTaps = 0;
    int attackMoments = 0;
    int jumpStarts = 0;
    int jumpEnds = 0;
    // Engine time of each hit, one entry per count in hits, for checking the spacing between them.
    std::vector<double> hitTimes;
};

class ControllerTest : public ::testing::Test {
protected:
    // The input hook is in place before the first frame. The scene must be built by the end of
    // this constructor, because derived fixtures subscribe to the world and the controllers in
    // theirs.
    ControllerTest() {
        _inputHook =
            Subscription(engine.Phase(FramePhase::Input), [this](const Time&) { Apply(); });
        engine.RegisterScene("World", [this](Scene& scene) { Build(scene); });
        engine.LoadScene("World");
        Step();
        // Settle onto the ground.
        Step(10);
    }
    // Members are destroyed in reverse order, so the folder, the subscriptions and the physics
    // world go before the engine. Shutting down first lets the engine finish while they still
    // exist.
    ~ControllerTest() override { engine.Shutdown(); }

    void Build(Scene& scene) {
        GameObject& worldObject = scene.CreateObject("VoxelWorld");
        world = &worldObject.AddComponent<VoxelWorld>(GameCatalogue());
        WorldDefinition definition = GameDefinition(WorldGeneratorType::Flat);
        // Plants would stand in the player's way or under the crosshair. The definition has to be
        // changed before it is handed to the world.
        for (BiomeDefinition& biome : definition.Biomes) {
            biome.TreeDensity = 0.0f;
            biome.FlowerDensity = 0.0f;
            biome.GrassDensity = 0.0f;
            biome.CactusDensity = 0.0f;
        }
        world->SetWorldDefinition(definition);
        world->VisibleDistance = 2;
        world->SaveFileName = "Controllers";
        runtime = &worldObject.AddComponent<VoxelWorldRuntime>(_folder.Path(), nullptr, 2);

        player = &scene.CreateObject("Player");
        player->SetLayer(PLAYER_LAYER);
        // Half a unit in x and z is the middle of a voxel column, so looking straight ahead the
        // voxel n steps away is (0, y, n).
        player->GetTransform().SetPosition({0.5f, static_cast<float>(GROUND), 0.5f});
        // The object stands on its feet: both shapes are raised by half their height.
        character = &player->AddComponent<CharacterController>();
        character->SetRadius(PLAYER_RADIUS);
        character->SetHeight(PLAYER_HEIGHT);
        // Half of 1.8 is 0.9, so the shape reaches from 0 at the feet to 1.8.
        character->SetCenter({0.0f, PLAYER_HEIGHT * 0.5f, 0.0f});
        capsule = &player->AddComponent<CapsuleCollider>();
        capsule->SetRadius(PLAYER_RADIUS);
        capsule->SetHeight(PLAYER_HEIGHT);
        capsule->SetCenter({0.0f, PLAYER_HEIGHT * 0.5f, 0.0f});
        // The player starts in first person: the character controller is the active shape, while
        // the capsule, gravity and the third-person controller stay off until SwitchToThirdPerson.
        capsule->SetEnabled(false);
        body = &player->AddComponent<Rigidbody>();
        body->UseGravity = false;
        avatar = &player->AddComponent<PlayerAvatar>(GameCatalogue());
        fps = &player->AddComponent<FirstPersonController>();
        tps = &player->AddComponent<ThirdPersonController>();
        tps->SetEnabled(false);

        camera = &scene.CreateObject("Camera");
        camera->GetTransform().SetParent(&player->GetTransform(), false);
        // The eye is 1.6 above the feet, at height 21.6 when standing on the ground. Look angles
        // worked out in tests rely on this number.
        camera->GetTransform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        world->PlayerObject = player;
        world->MainCamera = camera;
    }

    // ---- frames and input ----
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(FRAME);
    }
    // Adds a half to round to the nearest frame. 0.25 s is 15 frames, but the float division may
    // come out just below 15 and would be cut to 14. Seconds must not be negative.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }
    // Unlike Look, the axes stay as set in every following frame until they are set again.
    void SetAxes(float horizontal, float vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }
    // Applied in the next frame only.
    void Look(float x, float y) {
        // A second call before the next Step replaces the first; the two are not added.
        _lookX = x;
        _lookY = y;
    }
    // Only queues the change. The engine sees it in the input phase of the next Step, in the order
    // of the calls, so a Press without a Step has no effect yet.
    void Press(InputButton button) { _changes.push_back({button, true}); }
    void Release(InputButton button) { _changes.push_back({button, false}); }
    // Down for one frame, released in the next: a tap of the touch layer.
    void Tap(InputButton button) {
        // Takes two frames in all, which count towards any delay being measured. Changes queued
        // earlier go out in the first of them.
        Press(button);
        Step();
        Release(button);
        Step();
    }

    // What the game's view switch does to the player's shapes, body and controllers.
    void SwitchToThirdPerson() {
        // One shape is switched off before the other comes on, so the player never has both at
        // once.
        character->SetEnabled(false);
        capsule->SetEnabled(true);
        body->UseGravity = true;
        // Flying carries over to the other view. A kinematic body is not pulled down by the
        // gravity switched on above.
        body->SetKinematic(fps->IsFlying());
        tps->SetFlying(fps->IsFlying());
        tps->SetCameraAngle(player->GetTransform().EulerAngles().y);
        tps->SetEnabled(true);
    }

    // ---- the world ----
    const VoxelKind& Kind(std::string_view name) const { return *GameCatalogue()->FindKind(name); }
    // The name must exist in the catalogue, as the result is dereferenced unchecked. The same
    // holds for Kind.
    const ItemDefinition& Item(std::string_view name) const {
        return *GameCatalogue()->FindItem(name);
    }
    // Both corners are included: z from 2 to 12 sets 11 voxels. A failed assert leaves only this
    // function, and the calling test goes on.
    void Fill(IVec3 min, IVec3 max, std::string_view kind) {
        for (int y = min.y; y <= max.y; ++y)
            for (int z = min.z; z <= max.z; ++z)
                for (int x = min.x; x <= max.x; ++x)
                    ASSERT_TRUE(world->SetVoxelKind({x, y, z}, Kind(kind).Index));
    }
    void Clear(IVec3 min, IVec3 max) {
        for (int y = min.y; y <= max.y; ++y)
            for (int z = min.z; z <= max.z; ++z)
                for (int x = min.x; x <= max.x; ++x)
                    ASSERT_TRUE(world->SetVoxel({x, y, z}, Voxel{}));
    }
    const VoxelKind& KindAt(IVec3 voxel) const { return world->GetVoxelKind(voxel); }
    Vec3 Feet() const { return player->GetTransform().Position(); }

    // Puts a stack in the hand.
    void Hold(std::string_view item, float quantity) {
        avatar->InitPlayerInventoryCustom();
        avatar->AddNewItem(&Item(item), quantity);
        // The new stack is expected at the end of the list, hence size minus one.
        ASSERT_TRUE(avatar->SetSelectedItem(static_cast<int>(avatar->GetPlayerItems().size()) - 1));
    }

    // Call it once per controller, since a second call for the same one would count every event
    // twice. Both controllers add to the same counts.
    void CountEvents(PlayerController& controller) {
        _subscriptions.emplace_back(controller.OnHitBlockAction, [this] {
            ++counts.hits;
            counts.hitTimes.push_back(engine.GetTime().time);
        });
        _subscriptions.emplace_back(controller.OnMouseButtonUp, [this] { ++counts.releases; });
        _subscriptions.emplace_back(controller.OnDoubleTap, [this] { ++counts.doubleTaps; });
        _subscriptions.emplace_back(controller.SetDamage, [this] { ++counts.attackMoments; });
        _subscriptions.emplace_back(controller.OnStartJump, [this] { ++counts.jumpStarts; });
        _subscriptions.emplace_back(controller.OnEndJump, [this] { ++counts.jumpEnds; });
    }

    Engine engine;
    PhysicsWorld physics{engine};
    // The pointers from here to tps are set by Build and point to objects owned by the scene, so
    // they must not be used after the engine has shut down.
    VoxelWorld* world = nullptr;
    VoxelWorldRuntime* runtime = nullptr;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    CharacterController* character = nullptr;
    CapsuleCollider* capsule = nullptr;
    Rigidbody* body = nullptr;
    PlayerAvatar* avatar = nullptr;
    FirstPersonController* fps = nullptr;
    ThirdPersonController* tps = nullptr;
    EventCounts counts;

private:
    struct Change {
        InputButton button;
        bool isPress;
    };

    // Runs in the input phase of each frame and moves what the test has queued into the engine's
    // input state.
    void Apply() {
        InputState& input = engine.Input();
        input.horizontal = _horizontal;
        input.vertical = _vertical;
        // Taking the value leaves zero behind, so one Look turns the view in one frame only.
        input.lookX = std::exchange(_lookX, 0.0f);
        input.lookY = std::exchange(_lookY, 0.0f);
        for (const Change& change : _changes) {
            // A press carries the current frame's time, so presses queued together share one time
            // stamp.
            if (change.isPress)
                input.Press(change.button, static_cast<float>(engine.GetTime().time));
            else
                input.Release(change.button);
        }
        // Without this, every press and release would be repeated in each later frame.
        _changes.clear();
    }

    TempFolder _folder;
    Subscription _inputHook;
    std::vector<Subscription> _subscriptions;
    std::vector<Change> _changes;
    float _horizontal = 0.0f;
    float _vertical = 0.0f;
    float _lookX = 0.0f;
    float _lookY = 0.0f;
};

} // namespace hm::test
