// The interaction handler and the hunger clock in the real world scene: the mining rule by
// tool group and mode, damage with and without immortality, death on load, eating, the bow's
// draw and release, and the meters over time.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_installer.h"
#include "platform/anim/animator.h"
#include "platform/camera/scene_camera.h"
#include "platform/ui/slider.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "player/change_player_controller.h"
#include "player/hungry.h"
#include "player/player_bars_ui.h"
#include "player/player_events_handler.h"
#include "player/player_hooks.h"
#include "worlds/world_harness.h"

namespace hm {
namespace {

// Checks the player's rules partly by direct calls on the components and partly by input through
// the scene. SetUp enters a survival world; creative tests call Enter again, which replaces the
// world and fetches every pointer anew, so anything taken from the first world must not be used
// afterwards. Hits are measured through the world's damage event, while life and hunger are read
// from the avatar and from the bars that mirror them.
class PlayerActionsTest : public ::testing::Test {
protected:
    void SetUp() override { Enter(GameMode::SurvivalMode); }

    void Enter(GameMode mode) {
        test::WorldChoice choice;
        choice.Mode = mode;
        test::EnterWorld(game, choice);
        game.StepSeconds(0.6);
        GameObject* character = test::World(game).PlayerObject.Get();
        ASSERT_NE(character, nullptr);
        avatar = character->GetComponent<PlayerAvatar>();
        handler = character->GetComponent<PlayerEventsHandler>();
        hungry = character->GetComponent<Hungry>();
        // The bars are not on the character, so they come from the installer's link.
        bars = GameInstaller::Link<PlayerBarsUI>().Get();
        ASSERT_NE(handler, nullptr);
        ASSERT_NE(hungry, nullptr);
        ASSERT_NE(bars, nullptr);
        // After a second Enter this also proves that the link points at the new world's handler
        // and not at the old one.
        ASSERT_EQ(GameInstaller::Link<PlayerEventsHandler>().Get(), handler);
    }

    const ItemDefinition* Item(std::string_view name) {
        const ItemDefinition* item = avatar->Catalogue()->FindItem(name);
        // A missing name is reported but null is still returned, so the test goes on to its next
        // line.
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    // Puts one stack of the item into the hand.
    void Hold(std::string_view name, float quantity = 1.0f) {
        avatar->InitPlayerInventoryCustom();
        // Emptying the list puts the new stack at index 0, the one selected below. Items added
        // later, such as arrows, go behind it and leave the selection alone.
        avatar->GetPlayerItems().clear();
        avatar->AddNewItem(Item(name), quantity);
        avatar->SetSelectedItem(0);
    }

    // The damage a hit of `damage` on a voxel of that kind really deals, as the world's damage
    // event leaves it after the mining rule.
    int DamageDealt(std::string_view kindName, int damage) {
        VoxelWorld& world = test::World(game);
        const VoxelKind* kind = world.Catalogue().FindKind(kindName);
        EXPECT_NE(kind, nullptr) << kindName;
        const IVec3 voxel{3, world.GetTerrainHeight(3, 3), 3};
        world.SetVoxelKind(voxel, kind->Index);
        // Stays -1 if the event is never raised, so a hit that was dropped cannot pass for one of
        // zero damage.
        int seen = -1;
        // The damage is passed by reference and this subscriber comes after the handler's, so it
        // sees the value the mining rule has left.
        Subscription last(world.OnVoxelDamaged, [&](WorldChunk&, int, int& d) { seen = d; });
        world.DamageVoxel(voxel, damage, true, false);
        // Puts kind 0 back whether or not the hit broke the voxel, so each call starts from the
        // same cell.
        world.SetVoxelKind(voxel, 0);
        return seen;
    }

    test::GameHarness game;
    PlayerAvatar* avatar = nullptr;
    PlayerEventsHandler* handler = nullptr;
    Hungry* hungry = nullptr;
    PlayerBarsUI* bars = nullptr;
};

TEST_F(PlayerActionsTest, AToolDealsItsSpecialDamageOnlyOnVoxelsOfItsOwnGroup) {
    const VoxelKind* stone = test::World(game).Catalogue().FindKind("Stone");
    ASSERT_NE(stone, nullptr);
    ASSERT_EQ(stone->Group, ToolGroup::PickAxe);
    struct Case {
        std::string_view tool; // empty: bare hands
        std::string_view kind;
        int expected; // -1: the hit's own damage
    };
    // The pickaxe's damage index is 2, so on stone its hit of 1 becomes the third entry of the
    // stone's table, read from the catalogue so that retuning does not break the test. On the
    // other rows the group does not match or no tool is held, and the 1 passes unchanged.
    const Case cases[] = {
        {"PickaxeIron", "Stone", stone->SpecialDamage[2]},
        {"PickaxeIron", "Dirt", -1},
        {"PickaxeIron", "Cactus", -1},
        {"", "Stone", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " on " + std::string(c.kind));
        if (c.tool.empty()) {
            // The item from the previous case would otherwise still be in the hand.
            avatar->UnSelectItem();
        } else {
            Hold(c.tool);
            ASSERT_EQ(avatar->GetNewDamageIndex(), 2);
        }
        EXPECT_EQ(DamageDealt(c.kind, 1), c.expected < 0 ? 1 : c.expected);
    }
}

TEST_F(PlayerActionsTest, InCreativeEveryHitBreaksAndAZeroHitStaysZero) {
    Enter(GameMode::CreativeMode);
    // Hits of 1 and 3 end at the same figure, so creative replaces the damage and does not scale
    // it.
    EXPECT_EQ(DamageDealt("Stone", 1), PlayerEventsHandler::MAX_DAMAGE);
    EXPECT_EQ(DamageDealt("Dirt", 3), PlayerEventsHandler::MAX_DAMAGE);
    int zero = 0;
    WorldChunk* chunk = test::World(game).Chunks().front();
    // Calls the handler itself, so the zero is tested without the world's own damage path in
    // between.
    handler->OnVoxelDamaged(*chunk, 0, zero);
    EXPECT_EQ(zero, 0);
}

TEST_F(PlayerActionsTest, DamageHurtsAndShowsOnTheBarUnlessImmortal) {
    // Sets the bar's range to the full life, so its value can be compared with life points
    // directly.
    bars->InitHealth(avatar->TotalLife);
    avatar->Damage(5);
    EXPECT_EQ(avatar->GetLife(), avatar->TotalLife - 5);
    EXPECT_EQ(bars->HealthBar()->Value(), static_cast<float>(avatar->TotalLife - 5));

    handler->IsImmortal = true;
    // The same hit again: if it counted, life would be ten below full and not five.
    avatar->Damage(5);
    EXPECT_EQ(avatar->GetLife(), avatar->TotalLife - 5) << "immortal: nothing taken";
    EXPECT_EQ(bars->HealthBar()->Value(), static_cast<float>(avatar->TotalLife - 5));
}

TEST_F(PlayerActionsTest, CreativePlayersTakeNoDamage) {
    Enter(GameMode::CreativeMode);
    avatar->Damage(7);
    EXPECT_EQ(avatar->GetLife(), avatar->TotalLife);
}

// Takes the place of the real death window. It is a component so that the scene can hold it and an
// IDieWindow so that the installer can link it; it counts openings because the test has to tell a
// second one from the first.
class CountingDieWindow : public Component, public IDieWindow {
public:
    void Open() override { ++Opened; }
    int Opened = 0;
};

TEST_F(PlayerActionsTest, DeathAndAWorldLoadedAtZeroLifeOpenTheDeathWindow) {
    GameObject& object = game.ActiveScene().CreateObject("DieWindow");
    CountingDieWindow& window = object.AddComponent<CountingDieWindow>();
    // The old links have to go before the bindings are installed again, or the handler could keep
    // the window linked when the world was entered.
    GameInstaller::ClearLinks();
    game.ActiveScene().FindFirstActiveComponent<GameInstaller>()->InstallBindings();
    // Run again by hand so that the handler works with the newly linked window.
    handler->Start();

    // Damage equal to the life left brings it to exactly zero, the edge at which death must occur.
    avatar->Damage(avatar->GetLife());
    EXPECT_EQ(window.Opened, 1);
    avatar->SetLife(0);
    test::World(game).OnGameLoaded.Raise();
    EXPECT_EQ(window.Opened, 2) << "a player saved dead is dead again";
    // One point is the least a living player can have, so the same event must leave the count at
    // 2.
    avatar->SetLife(1);
    test::World(game).OnGameLoaded.Raise();
    EXPECT_EQ(window.Opened, 2);
}

TEST_F(PlayerActionsTest, EatingFillsBothMetersWithinTheirLimitsAndUsesOneUnit) {
    const ItemDefinition* apple = Item("Apple");
    // A food that adds no hunger would leave the meter at 2 and prove nothing.
    ASSERT_GT(apple->AddHungry, 0);
    Hold("Apple", 3.0f);
    // Hunger starts low and life full, so one call shows both a gain and the upper limit.
    avatar->SetHungry(2);
    avatar->SetLife(avatar->TotalLife);
    handler->OnDoubleTap();
    EXPECT_EQ(avatar->GetCurrentHungry(), std::min(avatar->TotalHungry, 2 + apple->AddHungry));
    EXPECT_EQ(avatar->GetLife(), avatar->TotalLife) << "full life stays full";
    EXPECT_EQ(avatar->GetSelectedItem().quantity, 2.0f);
    EXPECT_EQ(bars->HungryBar()->Value(), static_cast<float>(avatar->GetCurrentHungry()));

    Hold("Stone", 3.0f);
    handler->OnDoubleTap();
    EXPECT_EQ(avatar->GetSelectedItem().quantity, 3.0f) << "stone is not food";
}

// A plain test without the fixture: IsEdible is static and needs no world, only an item with a
// name and a category.
TEST(PlayerEventsHandlerFood, RawMeatIsAlwaysFoodAndSalmonOnlyWhenItCanBeCooked) {
    struct Case {
        std::string_view name;
        ActionType category;
        bool edible;
    };
    // Raw meat passes by name although its category is not a food one, while salmon appears twice
    // to show that its name alone is not enough. Bread passes by category.
    const Case cases[] = {
        {"RawMeat", ActionType::Standart, true},      {"CatchSalmon", ActionType::CanCooking, true},
        {"CatchSalmon", ActionType::Standart, false}, {"Bread", ActionType::Eat, true},
        {"Stone", ActionType::Standart, false},
    };
    for (const Case& c : cases) {
        ItemDefinition item;
        item.name = std::string(c.name);
        item.ActionCategory = c.category;
        EXPECT_EQ(PlayerEventsHandler::IsEdible(item), c.edible) << c.name;
    }
}

TEST_F(PlayerActionsTest, TheBowIsDrawnAndReleasedAndShootsOnlyWithArrows) {
    std::vector<bool> statuses;
    Subscription status(handler->OnChangeBowFireStatus, [&](bool on) { statuses.push_back(on); });
    std::vector<int> shots;
    Subscription shot(handler->OnShootArrow,
                      [&](int damage, float, float, float) { shots.push_back(damage); });
    for (const float arrows : {0.0f, 5.0f}) {
        SCOPED_TRACE(std::to_string(arrows) + " arrows");
        // Both subscriptions live through the two passes, so the lists are emptied to keep one
        // pass out of the other's counts.
        statuses.clear();
        shots.clear();
        Hold("Bow");
        // Without arrows no stack is added at all, not even one of zero.
        if (arrows > 0.0f)
            avatar->AddNewItem(Item("Arrow"), arrows);
        ASSERT_TRUE(handler->IsItemHeld()) << "the hands model holds it";
        // The press and release handlers are called with no frame between them, so the power is
        // still at its maximum when the bow is let go.
        handler->OnHitBlockActionFPS();
        EXPECT_TRUE(handler->IsBowFireActive());
        EXPECT_EQ(handler->FirePower(), PlayerEventsHandler::MAX_FIRE_POWER);
        handler->OnHitBlockActionFPS();
        EXPECT_EQ(statuses, std::vector<bool>{true}) << "a drawn bow ignores further presses";
        // The release ends the draw with or without arrows; only the shot depends on them.
        handler->OnMouseButtonUpFPS();
        EXPECT_FALSE(handler->IsBowFireActive());
        EXPECT_EQ(handler->FirePower(), 0.0f);
        EXPECT_EQ(statuses, (std::vector<bool>{true, false}));
        if (arrows > 0.0f) {
            ASSERT_EQ(shots.size(), 1u);
            // Fully drawn, the shot deals the bow's and the arrow's damage together.
            EXPECT_EQ(shots[0],
                      avatar->hitDamage + Item("Arrow")->GetPropertyValue<int>("hitDamage", 1));
            // Of five arrows, four are left.
            EXPECT_EQ(avatar->GetItemQuantity(Item("Arrow")), arrows - 1.0f) << "survival uses one";
        } else {
            EXPECT_TRUE(shots.empty());
        }
    }
}

TEST_F(PlayerActionsTest, HungerFallsThenStarvationTakesLifeAndEatingStopsIt) {
    hungry->_timeToDecreaseHungry = 1.0f;
    hungry->_timeToDecreaseHealth = 1.0f;
    // Started again after the intervals were shortened, so that the clock runs with the new ones.
    hungry->Start();
    avatar->SetHungry(2);
    const int life = avatar->GetLife();
    // Two one-second ticks take hunger from 2 to 0; the extra 0.05 keeps the second tick from
    // falling on the edge. Life is untouched, as starvation needs an empty meter first.
    game.StepSeconds(2.05);
    EXPECT_EQ(avatar->GetCurrentHungry(), 0);
    EXPECT_EQ(avatar->GetLife(), life);
    // About 4.15 seconds in all, so starvation has ticked twice and taken one point each time.
    game.StepSeconds(2.1);
    EXPECT_EQ(avatar->GetCurrentHungry(), 0) << "never below empty";
    EXPECT_EQ(avatar->GetLife(), life - 2);
    EXPECT_EQ(bars->HealthBar()->Value(), static_cast<float>(life - 2));

    handler->IsImmortal = true;
    game.StepSeconds(2.0);
    EXPECT_EQ(avatar->GetLife(), life - 2) << "immortal: the ticks take nothing";
    handler->IsImmortal = false;

    hungry->SatisfyHungry(5);
    game.StepSeconds(0.5);
    EXPECT_EQ(avatar->GetLife(), life - 2) << "fed: no more starving";
}

TEST_F(PlayerActionsTest, CreativeStopsBothClocks) {
    Enter(GameMode::CreativeMode);
    hungry->_timeToDecreaseHungry = 0.1f;
    // An empty meter is the state in which a survival player loses life.
    avatar->SetHungry(0);
    game.StepSeconds(3.0);
    EXPECT_EQ(avatar->GetLife(), avatar->TotalLife);
    EXPECT_EQ(avatar->GetCurrentHungry(), 0);
}

TEST_F(PlayerActionsTest, AHeldHitAnimatesTheHandsAndWalkingWidensTheView) {
    ChangePlayerController* views = GameInstaller::Link<ChangePlayerController>().Get();
    ASSERT_NE(views, nullptr);
    Animator* hands = handler->FirstPersonItemAnimator.Get();
    ASSERT_NE(hands, nullptr);
    const GameObject* camera = views->GetMainCamera();
    ASSERT_NE(camera, nullptr);
    // Looking at the ground in front, where the crosshair finds a voxel.
    game.Look(0.0f, -20.0f);
    // Gives the view and the crosshair time to settle before the hit is asked about.
    game.Step(2);
    // A precondition: the press below is meant to be a hit on a voxel, not a swing at the air.
    ASSERT_TRUE(views->IsCrosshairOnBlock());
    game.Press(InputButton::Primary);
    game.Step(2);
    EXPECT_TRUE(handler->IsAction());
    EXPECT_TRUE(hands->GetBool("IsAttack"));
    // The speed is inverse to the hit delay, so a tool with half the delay swings twice as fast.
    EXPECT_FLOAT_EQ(views->GetAnimator()->GetFloat("AttackSpeed"),
                    PlayerEventsHandler::ANIM_COEF / avatar->hitDelay);
    game.Release(InputButton::Primary);
    game.Step(2);
    EXPECT_FALSE(handler->IsAction());
    EXPECT_FALSE(hands->GetBool("IsAttack"));
    EXPECT_TRUE(hands->GetBool("IsIdle"));

    // Measured while standing still, so the checks below do not depend on the configured angle.
    const float still = camera->GetComponent<SceneCamera>()->FieldOfView();
    game.SetAxes(0.0f, 1.0f);
    game.StepSeconds(0.5);
    EXPECT_TRUE(handler->IsMove());
    // Asks for more than two degrees of widening and not an exact angle, so the speed of the
    // change can be tuned.
    EXPECT_GT(camera->GetComponent<SceneCamera>()->FieldOfView(), still + 2.0f);
    EXPECT_TRUE(hands->GetBool("IsRun"));
    game.SetAxes(0.0f, 0.0f);
    // Gives the view a second to narrow again, after which it must be within half a degree of
    // where it began.
    game.StepSeconds(1.0);
    EXPECT_FALSE(handler->IsMove());
    EXPECT_NEAR(camera->GetComponent<SceneCamera>()->FieldOfView(), still, 0.5f);
}

TEST_F(PlayerActionsTest, TheBarsNeverShowANegativeValue) {
    bars->InitHealth(20);
    // Anything below zero is shown as zero, and the maximum of 20 set above must not move with it.
    bars->SetHealth(-3);
    EXPECT_EQ(bars->HealthBar()->Value(), 0.0f);
    EXPECT_EQ(bars->HealthBar()->MaxValue(), 20.0f);
    bars->InitHungry(10);
    bars->SetHungry(-1);
    EXPECT_EQ(bars->HungryBar()->Value(), 0.0f);
}

} // namespace
} // namespace hm
