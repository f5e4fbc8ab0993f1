// A small stand-in for the world scene: the registry, the character with both views built by the
// world scene's own builders, the view switch, the animation driver, the crosshairs and a worn
// armour set that notes what is done to it. There is no voxel world, so the controllers never
// move anything themselves: whatever moves, the views moved.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_installer.h"
#include "core/game_save.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/model/box_model.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_manager.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "player/change_player_controller.h"
#include "player/i_armor_visuals.h"
#include "player/player_animator_controller.h"
#include "scenes/player_views_section.h"
#include "scenes/scene_section.h"
#include "scenes/voxel_world_section.h"
#include "ui/ui_observer.h"

namespace hm::test {

// Worn armour: one model per piece, each with its animator; notes the calls it gets.
class NotingArmor : public Component, public IArmorVisuals {
public:
    std::array<Ref<Animator>, 4> Pieces; // by ArmorType - 1: armour, helm, pants, boots
    std::vector<std::string> Calls;
    // The body animator's pose clock when the models come off and go back on.
    Ref<Animator> WatchedBody;
    float BodyTimeAtDetach = -1.0f;
    float BodyTimeAtAttach = -1.0f;

    Animator* GetArmorAnimator(ArmorType type) const override {
        const int index = static_cast<int>(type) - 1;
        return index >= 0 && index < 4 ? Pieces[static_cast<std::size_t>(index)].Get() : nullptr;
    }
    void DetachArmorObjects() override {
        Calls.push_back("Detach");
        BodyTimeAtDetach = WatchedBody ? WatchedBody->StateTime() : -1.0f;
    }
    void AttachArmorObjects() override {
        Calls.push_back("Attach");
        BodyTimeAtAttach = WatchedBody ? WatchedBody->StateTime() : -1.0f;
    }
    void ChangeHelmVisible(bool isActive) override {
        Calls.push_back(isActive ? "ShowHelm" : "HideHelm");
    }
};

class ViewsScene : public ::testing::Test {
protected:
    // A binary fraction, so game time adds up exactly.
    static constexpr float FRAME = 1.0f / 64.0f;

    void SetUp() override { Reload(); }

    // A fresh engine and scene, for tables whose rows each need their own start.
    void Reload() {
        GameSave::ResetForTests();
        UIObserver::IsUIOpen = false;
        _tweens.reset();
        _engine = std::make_unique<Engine>();
        engine = _engine.get();
        _tweens = std::make_unique<TweenManager>(*engine);
        engine->RegisterScene("Views", [this](Scene& scene) { Build(scene); });
        engine->LoadScene("Views");
        engine->Tick(FRAME);
        Scene& scene = *engine->ActiveScene();
        change = GameInstaller::Link<ChangePlayerController>().Get();
        driver = GameInstaller::Link<PlayerAnimatorController>().Get();
        ASSERT_NE(change, nullptr);
        ASSERT_NE(driver, nullptr);
        character = scene.FindByPath("Player/PlayerCharacter");
        fps = character->GetComponent<FirstPersonController>();
        tps = character->GetComponent<ThirdPersonController>();
        camera = Find("Player/PlayerCharacter/CamTransFPS/PlayerCamera");
        visual = Find("Player/PlayerCharacter/CrounchLink/PlayerVisual");
        body = visual->GetComponent<Animator>();
        bodyModel = visual->GetComponent<BoxModel>();
        hands =
            camera->GetTransform().Find("PlayerHands")->GetGameObject().GetComponent<Animator>();
        crosshair = Find("UI/Crosshair");
        crosshairTPS = Find("UI/CrosshairTPS");
        armor->WatchedBody = body;
    }

    void TearDown() override {
        _tweens.reset();
        _engine.reset();
        GameSave::ResetForTests();
        UIObserver::IsUIOpen = false;
    }

    GameObject* Find(std::string_view path) const {
        GameObject* found = engine->ActiveScene()->FindByPath(path);
        EXPECT_NE(found, nullptr) << path;
        return found;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Tick(FRAME);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FRAME + 0.5f)); }
    // Past the switch delay, so the next request is taken.
    void WaitOutDelay() { StepSeconds(ChangePlayerController::TIME_TO_CAN_CHANGE + FRAME); }
    void SwitchView() {
        WaitOutDelay();
        change->ChangeController();
    }

    Engine* engine = nullptr;
    NotingArmor* armor = nullptr;
    ChangePlayerController* change = nullptr;
    PlayerAnimatorController* driver = nullptr;
    GameObject* character = nullptr;
    FirstPersonController* fps = nullptr;
    ThirdPersonController* tps = nullptr;
    GameObject* camera = nullptr;
    GameObject* visual = nullptr;
    Animator* body = nullptr;
    BoxModel* bodyModel = nullptr;
    Animator* hands = nullptr;
    GameObject* crosshair = nullptr;
    GameObject* crosshairTPS = nullptr;

private:
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<TweenManager> _tweens;

    void Build(Scene& scene) {
        SceneRoot(scene, "Installers").AddComponent<GameInstaller>();
        GameObject& player = CreateUnderRoot(scene, "Player", std::string(PLAYER_CHARACTER_OBJECT));
        player.AddComponent<CharacterController>();
        player.AddComponent<CapsuleCollider>().SetEnabled(false);
        player.AddComponent<Rigidbody>().UseGravity = false;
        player.AddComponent<FirstPersonController>();
        AddPlayerViews(scene, player);
        AddChangePlayerController(scene,
                                  CreateUnderRoot(scene, "Player", "ChangePlayerController"));
        CreateUnderRoot(scene, "Player", "PlayerAnimatorController")
            .AddComponent<PlayerAnimatorController>();
        GameObject& wearer = CreateUnderRoot(scene, "Player", "ArmorChanger");
        armor = &wearer.AddComponent<NotingArmor>();
        for (std::size_t i = 0; i < armor->Pieces.size(); ++i) {
            GameObject& piece =
                scene.CreateObject("Piece" + std::to_string(i), &wearer.GetTransform());
            Animator& animator = piece.AddComponent<Animator>();
            // Worn before the body's asset reached it.
            animator.RuntimeController = "Unset";
            armor->Pieces[i] = animator;
        }
        BuildCrosshairs(scene);
    }
};

} // namespace hm::test
