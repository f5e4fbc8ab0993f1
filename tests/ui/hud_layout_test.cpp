// The touch HUD's layout and switches in the real world scene: hit areas big enough for a
// finger and apart on every phone shape, a notch moving the whole HUD, pieces that follow the
// world's mode and the last input, and the quick panel and bars bound to the player.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/slots_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "scenes/hud_section.h"
#include "touch_hud_fixture.h"

namespace hm {
namespace {

using test::TouchHudTest;

const std::vector<std::string_view>& HitAreas() {
    static const std::vector<std::string_view> names{
        MobileController::JUMP_BUTTON,      MobileController::FLY_BUTTON,
        MobileController::FLY_UP_BUTTON,    MobileController::FLY_DOWN_BUTTON,
        MobileController::PAUSE_BUTTON,     MobileController::CHANGE_VIEW_BUTTON,
        MobileController::OPEN_SHOP_BUTTON, INVENTORY_BUTTON_OBJECT,
        MobileController::JOYSTICK,         MobileController::QUICK_PANEL};
    return names;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(TouchHudTest, HitAreasAreFingerSizedAndApartOnEveryPhoneShape) {
    // 16:9, 19.5:9 and 20:9 phones in landscape, at their real pixel sizes.
    for (const Vec2 screen :
         {Vec2(1280.0f, 720.0f), Vec2(2340.0f, 1080.0f), Vec2(3200.0f, 1440.0f)}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        game.GetEngine().Touches().screenSize = screen;
        game.GetEngine().Touches().safeArea = {0.0f, 0.0f, screen.x, screen.y};
        game.Step();
        const Canvas* canvas = RectTransform::RootCanvasOf(Object(MobileController::JOYSTICK));
        ASSERT_NE(canvas, nullptr);
        const float minimum = HUD_MIN_HIT_SIZE * canvas->EffectiveScaleFactor() - 0.01f;
        std::vector<Rect> rects;
        for (std::string_view name : HitAreas()) {
            const Rect r = ScreenRectOf(name);
            EXPECT_GE(r.width, minimum) << name;
            EXPECT_GE(r.height, minimum) << name;
            EXPECT_GE(r.x, 0.0f) << name;
            EXPECT_LE(r.x + r.width, screen.x) << name;
            rects.push_back(r);
        }
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j]))
                    << HitAreas()[i] << " and " << HitAreas()[j];
        // Each quick slot is a target of its own.
        for (int k = 0; k < SlotsManager::QUICK_PANEL_SLOT_COUNT; ++k)
            EXPECT_GE(ScreenRectOf("Slot" + std::to_string(k)).width, minimum);
    }
}

TEST_F(TouchHudTest, ANotchMovesTheWholeHudIntoTheSafeArea) {
    const Rect joystick = ScreenRectOf(MobileController::JOYSTICK);
    const Rect pause = ScreenRectOf(MobileController::PAUSE_BUTTON);
    // A 90-pixel notch on the left of the landscape screen, rounded corners on the right.
    game.GetEngine().Touches().safeArea = {90.0f, 0.0f, 1280.0f - 90.0f - 40.0f, 720.0f};
    game.Step();
    EXPECT_NEAR(ScreenRectOf(MobileController::JOYSTICK).x, joystick.x + 90.0f, 0.5f);
    EXPECT_NEAR(ScreenRectOf(MobileController::PAUSE_BUTTON).x, pause.x - 40.0f, 0.5f);
    // The dispatcher tests the moved areas: the old joystick spot is world now.
    EXPECT_TRUE(mobile->IsCanTouch({joystick.x + 10.0f, joystick.y + joystick.height * 0.5f}));
    EXPECT_FALSE(mobile->IsCanTouch(Centre(MobileController::JOYSTICK)));
}

TEST_F(TouchHudTest, SurvivalShowsTheBarsAndCreativeTheFlyButton) {
    EXPECT_TRUE(Object(PLAYER_BARS_OBJECT).ActiveSelf());
    EXPECT_FALSE(Object(MobileController::FLY_BUTTON).ActiveSelf());
    Enter(GameMode::CreativeMode);
    EXPECT_FALSE(Object(PLAYER_BARS_OBJECT).ActiveSelf());
    EXPECT_TRUE(Object(MobileController::FLY_BUTTON).ActiveSelf());
    EXPECT_FALSE(Object(MobileController::FLY_UP_BUTTON).ActiveSelf()) << "until flying";

    // Letting go of the fly button switches to flying and back.
    Tap(1, Centre(MobileController::FLY_BUTTON));
    EXPECT_TRUE(mobile->GetFlyMode());
    EXPECT_TRUE(Object(MobileController::FLY_UP_BUTTON).ActiveSelf());
    EXPECT_TRUE(Object(MobileController::FLY_DOWN_BUTTON).ActiveSelf());
    EXPECT_FALSE(Object(MobileController::JUMP_BUTTON).ActiveSelf());
    Tap(2, Centre(MobileController::FLY_BUTTON));
    EXPECT_FALSE(mobile->GetFlyMode());
    EXPECT_TRUE(Object(MobileController::JUMP_BUTTON).ActiveSelf());
    EXPECT_FALSE(Object(MobileController::FLY_UP_BUTTON).ActiveSelf());
}

TEST_F(TouchHudTest, KeysAndMouseHideTheTouchControlsButNotThePanelBarsOrCrosshair) {
    game.GetEngine().Touches().isLastInputTouch = false;
    game.Step();
    EXPECT_FALSE(Object(MobileController::JOYSTICK).ActiveInHierarchy());
    EXPECT_FALSE(Object(MobileController::PAUSE_BUTTON).ActiveInHierarchy());
    EXPECT_FALSE(Object(INVENTORY_BUTTON_OBJECT).ActiveInHierarchy());
    EXPECT_TRUE(Object(MobileController::QUICK_PANEL).ActiveInHierarchy());
    EXPECT_TRUE(Object(PLAYER_BARS_OBJECT).ActiveInHierarchy());
    // A finger brings them back.
    Tap(1, OPEN_WORLD);
    EXPECT_TRUE(Object(MobileController::JOYSTICK).ActiveInHierarchy());
    EXPECT_TRUE(Object(MobileController::PAUSE_BUTTON).ActiveInHierarchy());
}

TEST_F(TouchHudTest, ATouchOnAQuickSlotTakesItsStackIntoTheHand) {
    GameObject* character = test::World(game).PlayerObject.Get();
    PlayerAvatar* avatar = character->GetComponent<PlayerAvatar>();
    SlotsManager* slots = character->GetComponent<SlotsManager>();
    const ItemDefinition* dirt = avatar->Catalogue()->FindItem("Dirt");
    const ItemDefinition* stone = avatar->Catalogue()->FindItem("Stone");
    ASSERT_NE(dirt, nullptr);
    ASSERT_NE(stone, nullptr);
    avatar->AddInventoryItem(dirt, 1.0f, true);
    avatar->AddInventoryItem(stone, 12.0f, true);
    game.Step();
    ASSERT_EQ(slots->ActiveQuickSlot(), 0) << "the first stack went into the hand";

    Tap(1, Centre("Slot1"));
    EXPECT_EQ(slots->ActiveQuickSlot(), 1);
    EXPECT_EQ(avatar->GetSelectedItem().item, stone);
    const GameObject& slot1 = Object("Slot1");
    const Image* icon = slot1.GetTransform().Find("Icon")->GetGameObject().GetComponent<Image>();
    const Text* count = slot1.GetTransform().Find("Count")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(icon->Sprite, stone->icon);
    EXPECT_EQ(count->Value, "12");
    const Text* single =
        Object("Slot0").GetTransform().Find("Count")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(single->Value, "") << "a single unit shows no number";
    EXPECT_TRUE(Object("Selector").ActiveSelf());
    EXPECT_NEAR(Centre("Selector").x, Centre("Slot1").x, 0.5f);
    // A touch on a slot never counts as a tap on the world.
    EXPECT_NE(Press(InputButton::Secondary), ButtonPress::Down);

    Tap(2, Centre("Slot5"));
    EXPECT_EQ(avatar->GetSelectedItemIndex(), -1) << "an empty slot empties the hand";
}

TEST_F(TouchHudTest, TheWindowButtonsPressAndAskForTheirWindows) {
    const auto& dump = [&] { return game.Runtime().DumpState(); };
    Tap(1, Centre(INVENTORY_BUTTON_OBJECT));
    // The inventory window now covers the HUD; its close button hands the buttons back.
    ASSERT_TRUE(game.PressWidget("UI/InventoryUI/Panel/Frame/Close"));
    game.StepSeconds(0.25);
    Tap(2, Centre(MobileController::OPEN_SHOP_BUTTON));
    game.Press(InputButton::Inventory);
    game.Step();
    game.Release(InputButton::Inventory);
    game.Step();
    ASSERT_TRUE(game.PressWidget("UI/InventoryUI/Panel/Frame/Close"));
    game.StepSeconds(0.25);
    // Last: the pause window it opens takes the touches from the world and the HUD.
    Tap(3, Centre(MobileController::PAUSE_BUTTON));
    const std::string state = dump();
    EXPECT_NE(state.find("\"inventoryRequests\": 2"), std::string::npos) << state;
    EXPECT_NE(state.find("\"shopRequests\": 1"), std::string::npos);
    EXPECT_NE(state.find("\"pauseRequests\": 1"), std::string::npos);
}

} // namespace
} // namespace hm

namespace hm {
namespace {

using test::TouchHudTest;

TEST_F(TouchHudTest, TheKeysTipShowsOnTheFirstWorldStartOnlyAndGoesWhenAWindowIsAskedFor) {
    ASSERT_TRUE(Object(CONTROLS_TIP_OBJECT).ActiveSelf()) << "the game's first world start";
    Tap(1, Centre(MobileController::PAUSE_BUTTON));
    EXPECT_FALSE(Object(CONTROLS_TIP_OBJECT).ActiveSelf());

    Enter(GameMode::SurvivalMode);
    EXPECT_FALSE(Object(CONTROLS_TIP_OBJECT).ActiveSelf()) << "shown once per installation";
}

} // namespace
} // namespace hm
