// The inventory window's gestures in the real world scene, by finger: a hold that counts the
// portion a move carries, the picture that flies to a moved stack's new cell, and the info
// pop-ups of the inventory and cooking windows with what they hide meanwhile.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "crafting/fire_cooking.h"
#include "crafting/fire_ui.h"
#include "inventory_window_fixture.h"
#include "items/draggable_item_icon.h"
#include "items/inventory_ui.h"
#include "items/slots_manager.h"
#include "items/split_items.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "ui/window_info_pop_up.h"

namespace hm {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Plays finger gestures and button presses into the running world, then reads the outcome from the
// stacks, the picked slot, the split counter and the flying pictures. A tap or a hold on a slot
// only picks its stack; the next tap on another cell carries out the move, while a drag moves the
// stack at its release. The game is stepped after the input, so each check sees a state the window
// has already reacted to. The two tests on the fire window first place a bonfire in the world and
// open the window with the action button.
class SlotGesturesTest : public test::InventoryWindowFixture {
protected:
    // Reads the sprite name from the running world's own catalogue, so the picture checks follow
    // the item data. The title must be one the catalogue knows, since the result is used directly.
    std::string IconOf(const char* title) {
        return VoxelWorld::Of(&game.ActiveScene())->Catalogue().FindItem(title)->icon;
    }
    // Finds the inventory window's pictures only. The fire window has a FlyIcon0 of its own under
    // its frame, which the last test looks up by its full path.
    DraggableItemIcon& FlyIcon(int k) {
        return *At("FlyIcon" + std::to_string(k)).GetComponent<DraggableItemIcon>();
    }
    SplitItems& Splitter() { return *At("Splitter").GetComponent<SplitItems>(); }
};

// One hold on the first quick slot and what it leads to. Counted is compared with Stack to tell a
// true portion from a whole stack, so both are in units of the item.
struct HoldCase {
    float Stack;
    // Seconds from the touch to the release, including the delay before counting starts. In the
    // first case 2.0 s gives 1.3 s of counting, so the delay is 0.7 s.
    double Hold;
    // What the splitter shows at the release; -1 where it never showed.
    int Counted;
    // Compared in order: what stays in the quick slot comes before what went to the backpack.
    // Holding 4 of 10 gives 6, then 4; moving the whole stack leaves one entry.
    std::vector<std::pair<std::string, float>> After;
};

class HoldSplitTest : public SlotGesturesTest, public ::testing::WithParamInterface<HoldCase> {};

// The first case counts 1.3 / 3 of 10 units, which is 4.33 and shows as 4. The tap on Cell0 then
// moves those 4 and leaves 6 behind.
TEST_P(HoldSplitTest, AHoldCountsThePortionThatTheNextMoveCarries) {
    const HoldCase& c = GetParam();
    Give("Stone", c.Stack);
    OpenByButton();
    const Vec2 finger = CentreOf("QuickRow/Quick0");
    game.Touch(TouchPhase::Began, 1, finger);
    game.StepSeconds(c.Hold);
    // A Counted of -1 stands for a tap too short to bring the splitter up, so it must be hidden
    // here; the checks on its count and place are then skipped.
    EXPECT_EQ(Splitter().IsShown(), c.Counted >= 0);
    if (c.Counted >= 0) {
        EXPECT_EQ(Splitter().GetSplitCount(), c.Counted);
        const Rect own = At("Splitter").GetComponent<RectTransform>()->ScreenRect();
        const Vec2 at = Middle(*At("Splitter").GetComponent<RectTransform>());
        const Rect frame = game.ActiveScene()
                               .FindByPath("UI/InventoryUI/Panel/Frame")
                               ->GetComponent<RectTransform>()
                               ->ScreenRect();
        // The splitter is centred on the finger unless its left half would cross the frame's left
        // edge. With a width of 200 and a frame starting at 100, a finger at 150 would put the
        // centre at 200.
        EXPECT_NEAR(at.x, std::max(finger.x, frame.x + own.width * 0.5f), 0.5f)
            << "over the first quick slot it is moved in to stay within the window";
        EXPECT_NEAR(at.y, finger.y + SplitItems::RAISE_ABOVE_FINGER, 0.5f)
            << "above the finger, in canvas units of the 1280 x 720 screen";
    }
    game.Touch(TouchPhase::Ended, 1, finger);
    game.Step();
    // The finger goes up over the slot it went down on, just as in a tap. The slot must still be
    // picked afterwards, or the tap on Cell0 below would have nothing to move.
    ASSERT_EQ(window->Operations()->CacheSlot, (SlotId{SlotGroup::QuickPanel, 0}))
        << "the release that ends a hold does not undo the pick";
    // Holds for the 4 of 10 case alone. With 2 of 2 or 1 of 1 the count is the whole stack, and
    // with -1 nothing was counted.
    if (c.Counted > 0 && c.Counted < c.Stack) {
        EXPECT_EQ(At("Portion").GetComponent<Slider>()->Value(), c.Counted)
            << "the count slider shows the held portion";
        // A full second more would raise a count that was still running by about three units, so
        // an unchanged 4 shows that it has stopped.
        game.StepSeconds(1.0);
        EXPECT_EQ(Splitter().GetSplitCount(), c.Counted) << "the count stopped at the release";
    }
    TapAt("Grid/Content/Cell0");
    EXPECT_EQ(Stacks(), c.After);
    EXPECT_FALSE(Splitter().IsShown()) << "the move ends the split";
}

INSTANTIATE_TEST_SUITE_P(Stacks, HoldSplitTest,
                         ::testing::Values(
                             // 1.3 s of a 3 s count over 10 units.
                             HoldCase{10.0f, 2.0, 4, {{"Stone", 6.0f}, {"Stone", 4.0f}}},
                             // Two units count in 1 s; all of it is the whole stack.
                             HoldCase{2.0f, 1.75, 2, {{"Stone", 2.0f}}},
                             HoldCase{1.0f, 0.8, 1, {{"Stone", 1.0f}}},
                             // A tap shorter than the hold picks the whole stack.
                             HoldCase{10.0f, 0.3, -1, {{"Stone", 10.0f}}}));

TEST_F(SlotGesturesTest, AFingerThatMovesOnDropsTheWholeStackAndItsPictureFliesOnFromThere) {
    Give("Stone", 10.0f);
    OpenByButton();
    const Vec2 from = CentreOf("QuickRow/Quick0");
    const Vec2 to = CentreOf("Grid/Content/Cell5");
    game.Touch(TouchPhase::Began, 3, from);
    game.StepSeconds(1.5);
    // After 1.5 s the count has run for about 0.8 s of its 3 s, so the movement below interrupts a
    // split in progress and not a finished one.
    ASSERT_TRUE(Splitter().IsCounting());
    // Moves in six equal parts with a step after each, as a real finger would, and ends exactly on
    // the centre of the cell at i = 6.
    for (int i = 1; i <= 6; ++i) {
        game.Touch(TouchPhase::Moved, 3, from + (to - from) * (static_cast<float>(i) / 6.0f));
        game.Step();
    }
    EXPECT_FALSE(Splitter().IsShown()) << "moving on cancels the split";
    // Let go a little off the cell's centre: the flight starts where the finger let go.
    const Vec2 drop = to + Vec2(9.0f, -7.0f);
    game.Touch(TouchPhase::Moved, 3, drop);
    game.Step();
    // Read while the finger is still down, because this is the place the flight has to start from
    // after the release.
    const Vec2 dragged = CentreOf("DragIcon");
    game.Touch(TouchPhase::Ended, 3, drop);
    game.Step();
    // All 10 arrive together: the portion counted before the finger moved must not split the
    // stack.
    EXPECT_THAT(Stacks(), ElementsAre(Pair("Stone", 10.0f)));
    EXPECT_EQ(window->ShownItem({SlotGroup::BackPack, 5})->title, "Stone");
    DraggableItemIcon& icon = FlyIcon(0);
    ASSERT_TRUE(icon.IsFlying());
    EXPECT_LT(glm::length(icon.Position() - dragged), 0.5f)
        << "from the dragged picture, not from the quick slot it left";
    game.StepSeconds(0.3);
    EXPECT_FALSE(icon.GetGameObject().ActiveSelf());
    EXPECT_EQ(icon.Position(), to);
}

// The stone lies in the first quick slot and the oak logs in the second, which the later taps rely
// on. The steps build on each other: the stone moves to Cell3, swaps with the logs, and the logs
// then go on to Cell9.
TEST_F(SlotGesturesTest, AMovedStacksPictureFliesOntoItsCellWhileTheWindowTakesTaps) {
    Give("Stone", 10.0f);
    Give("OakLog", 3.0f);
    OpenByButton();
    TapAt("QuickRow/Quick0");
    TapAt("Grid/Content/Cell3");
    DraggableItemIcon& first = FlyIcon(0);
    ASSERT_TRUE(first.IsFlying());
    EXPECT_EQ(first.Sprite(), IconOf("Stone"));
    const Vec2 start = CentreOf("QuickRow/Quick0");
    const Vec2 end = CentreOf("Grid/Content/Cell3");
    EXPECT_LT(glm::length(first.Position() - start), 0.5f);
    // One step must bring the picture nearer without finishing the flight, so both a picture that
    // stands still and one that jumps to the cell would fail.
    game.Step();
    EXPECT_LT(glm::length(first.Position() - end), glm::length(start - end))
        << "on its way from the quick slot";
    EXPECT_GT(glm::length(first.Position() - end), 1.0f);
    // Mid-flight the picture takes no touch: the cell under it picks its stack.
    TapAt("Grid/Content/Cell3");
    EXPECT_EQ(window->Operations()->CacheSlot, (SlotId{SlotGroup::BackPack, 3}));
    // Part of the flight has already passed in the steps above, so a full duration more is certain
    // to end it.
    game.StepSeconds(DraggableItemIcon::FLY_DURATION);
    EXPECT_FALSE(first.IsFlying());
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_EQ(first.Position(), end) << "landed exactly on the cell";

    // A swap sends both pictures, each to the cell that shows its stack now.
    TapAt("QuickRow/Quick1");
    // The tap made in mid-flight left the stone in Cell3 picked, so a single tap on the oak logs'
    // slot is enough to swap the two.
    ASSERT_EQ(window->ShownItem({SlotGroup::QuickPanel, 1})->title, "Stone");
    ASSERT_TRUE(FlyIcon(0).IsFlying() && FlyIcon(1).IsFlying());
    // Either picture may carry either stack, so the sprites are compared without order, and the
    // loop below works out each landing cell from the sprite.
    EXPECT_THAT((std::vector<std::string>{FlyIcon(0).Sprite(), FlyIcon(1).Sprite()}),
                UnorderedElementsAre(IconOf("Stone"), IconOf("OakLog")));
    game.StepSeconds(0.3);
    for (int k = 0; k < 2; ++k) {
        const bool isStone = FlyIcon(k).Sprite() == IconOf("Stone");
        EXPECT_EQ(FlyIcon(k).Position(),
                  CentreOf(isStone ? "QuickRow/Quick1" : "Grid/Content/Cell3"));
    }

    // Closed mid-flight, the window reopens without a picture stuck half-way.
    TapAt("Grid/Content/Cell3");
    // The swap left the oak logs in Cell3. The tap before this one picks them, and this one sends
    // them to Cell9 and starts the flight that the closing interrupts.
    TapAt("Grid/Content/Cell9");
    ASSERT_TRUE(FlyIcon(0).IsFlying() || FlyIcon(1).IsFlying());
    window->Close();
    game.StepSeconds(0.3);
    OpenByButton();
    EXPECT_FALSE(FlyIcon(0).GetGameObject().ActiveSelf());
    EXPECT_FALSE(FlyIcon(1).GetGameObject().ActiveSelf());

    // The grid's pooled cells take a hold as the quick row's do.
    ASSERT_EQ(window->ShownItem({SlotGroup::BackPack, 9})->title, "OakLog");
    game.Touch(TouchPhase::Began, 1, CentreOf("Grid/Content/Cell9"));
    game.StepSeconds(1.0);
    EXPECT_TRUE(Splitter().IsShown());
    // The splitter's upper end is the size of the held stack, here the three oak logs.
    EXPECT_EQ(Splitter().MaxValue(), 3.0f);
    game.Touch(TouchPhase::Ended, 1, CentreOf("Grid/Content/Cell9"));
    game.Step();
}

TEST_F(SlotGesturesTest, TheInventorysInfoButtonHidesTheWindowWhileItsTextShows) {
    OpenByButton();
    WindowInfoPopUp* info = Find<WindowInfoPopUp>();
    ASSERT_NE(info, nullptr);
    TapAt("Info");
    ASSERT_TRUE(info->IsOpen());
    EXPECT_EQ(info->Term(), InventoryUI::INFO_TERM);
    const Text* text =
        game.ActiveScene().FindByPath("UI/WindowInfoPopUp/Panel")->GetComponentInChildren<Text>();
    EXPECT_THAT(text->Value, ::testing::HasSubstr("Hold a stack")) << "the English text";
    // Only the frame inside the panel is hidden. The window itself stays open, which is why the
    // flag checked next remains up.
    EXPECT_FALSE(game.ActiveScene().FindByPath("UI/InventoryUI/Panel/Frame")->ActiveSelf());
    EXPECT_TRUE(UIObserver::IsUIOpen) << "the world still ignores touches";
    // Looked up from the UI root, because the pop-up is a separate object beside the inventory
    // window and not part of it.
    Tap(1, Centre("WindowInfoPopUp/Panel/Close"));
    EXPECT_FALSE(info->IsOpen());
    EXPECT_TRUE(game.ActiveScene().FindByPath("UI/InventoryUI/Panel/Frame")->ActiveSelf());

    // Closing the window takes its pop-up along and leaves the frame ready for the next open.
    TapAt("Info");
    window->Close();
    game.StepSeconds(0.3);
    EXPECT_FALSE(info->IsOpen());
    OpenByButton();
    EXPECT_TRUE(game.ActiveScene().FindByPath("UI/InventoryUI/Panel/Frame")->ActiveSelf());

    // Another window's text over ours takes the pop-up's closing along; the window still
    // brings its frame back when it closes.
    TapAt("Info");
    // The same pop-up is opened again with another term, so its closing no longer answers to the
    // inventory's request. Closing the window must restore the frame by itself.
    info->Open("OptionsInfo");
    info->Close();
    window->Close();
    game.StepSeconds(0.3);
    OpenByButton();
    EXPECT_TRUE(game.ActiveScene().FindByPath("UI/InventoryUI/Panel/Frame")->ActiveSelf());
}

TEST_F(SlotGesturesTest, TheCookingWindowsInfoNamesTheFireOnDisplay) {
    Give("Bonfire", 1.0f);
    // Tilts the view down so that the secondary button sets the held bonfire on the ground. The
    // search for a FireCooking below depends on it having been placed.
    game.Look(0.0f, -11.25f);
    game.Step();
    game.Press(InputButton::Secondary);
    game.Step();
    game.Release(InputButton::Secondary);
    game.StepSeconds(0.4);
    FireCooking* fire = Find<FireCooking>();
    ASSERT_NE(fire, nullptr);
    FireUI* fireWindow = Find<FireUI>();
    WindowInfoPopUp* info = Find<WindowInfoPopUp>();
    GameObject* frame = game.ActiveScene().FindByPath("UI/FireUI/Panel/Frame");
    const std::vector<std::pair<CookingType, std::string_view>> cases{
        {CookingType::Fire, FireUI::FIRE_INFO_TERM},
        {CookingType::Oven, FireUI::OVEN_INFO_TERM},
    };
    for (const auto& [type, term] : cases) {
        SCOPED_TRACE(std::string(term));
        // The type of the one placed fire is changed while its window is closed, so opening it
        // again has to pick the matching text.
        fire->Type = type;
        game.Press(InputButton::Action);
        game.Step();
        game.Release(InputButton::Action);
        game.StepSeconds(0.1);
        ASSERT_TRUE(fireWindow->IsOpen());
        ASSERT_TRUE(game.PressWidget("UI/FireUI/Panel/Frame/Info"));
        ASSERT_TRUE(info->IsOpen());
        EXPECT_EQ(info->Term(), term);
        EXPECT_TRUE(fireWindow->IsInfoOpen());
        EXPECT_FALSE(frame->ActiveSelf());
        EXPECT_FALSE(game.PressWidget("UI/FireUI/Panel/Frame/Close")) << "hidden behind the text";
        // The frame's own close button is hidden, so the window is closed from code. This also
        // leaves it shut for the next round, where the action button has to open it again.
        fireWindow->Close();
        EXPECT_FALSE(info->IsOpen()) << "closing the window closes its pop-up";
        EXPECT_TRUE(frame->ActiveSelf());
    }
}

TEST_F(SlotGesturesTest, AStackPutOnTheFireFliesFromTheQuickSlotToTheFuelCell) {
    Give("Bonfire", 1.0f);
    game.Look(0.0f, -11.25f);
    game.Step();
    game.Press(InputButton::Secondary);
    game.Step();
    game.Release(InputButton::Secondary);
    game.StepSeconds(0.4);
    // Given only after the bonfire has left the quick slot, so the logs land in Quick0, the slot
    // pressed below.
    Give("OakLog", 2.0f);
    game.Press(InputButton::Action);
    game.Step();
    game.Release(InputButton::Action);
    game.StepSeconds(0.1);
    ASSERT_TRUE(Find<FireUI>()->IsOpen());
    const std::string fireFrame = "UI/FireUI/Panel/Frame/";
    ASSERT_TRUE(game.PressWidget(fireFrame + "Quick0"));
    ASSERT_TRUE(game.PressWidget(fireFrame + "Fuel"));
    game.Step();
    DraggableItemIcon& icon =
        *game.ActiveScene().FindByPath(fireFrame + "FlyIcon0")->GetComponent<DraggableItemIcon>();
    ASSERT_TRUE(icon.IsFlying());
    EXPECT_EQ(icon.Sprite(), IconOf("OakLog"));
    game.StepSeconds(0.3);
    EXPECT_FALSE(icon.GetGameObject().ActiveSelf());
    const RectTransform& fuel =
        *game.ActiveScene().FindByPath(fireFrame + "Fuel")->GetComponent<RectTransform>();
    // Compared exactly: the picture must end on the centre of the fuel cell and not merely near
    // it.
    EXPECT_EQ(icon.Position(), Middle(fuel));
    EXPECT_FALSE(FlyIcon(0).GetGameObject().ActiveSelf())
        << "the inventory's pictures stay put: its window is closed";
}

} // namespace
} // namespace hm
