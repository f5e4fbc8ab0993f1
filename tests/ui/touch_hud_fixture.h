// The real world scene (a flat survival world) with fingers: the touch HUD as a phone player
// meets it, its objects found by name and touched at their centres.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/game_save.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "ui/hud/mobile_controller.h"
#include "ui/hud/mobile_ui_controller.h"
#include "ui/ui_observer.h"
#include "worlds/world_harness.h"

namespace hm::test {

class TouchHudTest : public ::testing::Test {
protected:
    // Open world on a 1280 x 720 screen: above the quick panel, clear of every button.
    static constexpr Vec2 OPEN_WORLD{800.0f, 400.0f};

    void SetUp() override { Enter(GameMode::SurvivalMode); }
    void TearDown() override { UIObserver::IsUIOpen = false; }

    void Enter(GameMode mode) {
        WorldChoice choice;
        choice.Mode = mode;
        EnterWorld(game, choice);
        // Settled on the ground, the view switch's start delay over.
        game.StepSeconds(0.6);
        mobile = game.ActiveScene().FindFirstActiveComponent<MobileController>();
        ASSERT_NE(mobile, nullptr);
        ASSERT_NE(mobile->Joystick(), nullptr);
    }

    GameObject& Object(std::string_view name) {
        Transform* found = game.ActiveScene().FindByPath("UI")->GetTransform().Find(name);
        if (found == nullptr)
            found = FindDeep(game.ActiveScene().FindByPath("UI")->GetTransform(), name);
        EXPECT_NE(found, nullptr) << name;
        return found->GetGameObject();
    }

    Rect ScreenRectOf(std::string_view name) {
        return Object(name).GetComponent<RectTransform>()->ScreenRect();
    }

    Vec2 Centre(std::string_view name) {
        const Rect r = ScreenRectOf(name);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    // A finger down, held for `seconds`, lifted where it went down.
    void Tap(int finger, Vec2 at, double seconds = 0.05) {
        game.Touch(TouchPhase::Began, finger, at);
        game.StepSeconds(seconds);
        game.Touch(TouchPhase::Ended, finger, at);
        game.Step();
    }

    InputState& Input() { return game.GetEngine().Input(); }
    ButtonPress Press(InputButton b) { return Input().Button(b).press; }

    static Transform* FindDeep(const Transform& root, std::string_view name) {
        for (Transform* child : root.Children()) {
            if (child->GetGameObject().Name() == name)
                return child;
            if (Transform* found = FindDeep(*child, name))
                return found;
        }
        return nullptr;
    }

    GameHarness game;
    MobileController* mobile = nullptr;
};

} // namespace hm::test
