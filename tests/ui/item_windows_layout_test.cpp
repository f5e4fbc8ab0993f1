// The chest and cooking windows on every phone shape: each cell and button at least as big as a
// finger needs, every piece inside its frame and the frame on the screen, no two pieces over
// each other, and the chest's lower rows reachable by scrolling with a finger.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chests/chest.h"
#include "chests/chest_ui.h"
#include "crafting/fire_cooking.h"
#include "items/slots_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "scenes/hud_section.h"
#include "touch_hud_fixture.h"

namespace hm {
namespace {

struct Piece {
    std::string Path; // under the window's frame
    bool IsTarget;    // a finger presses it: at least the HUD's hit size
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float SLACK = 0.01f;
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

class ItemWindowsLayoutTest : public test::TouchHudTest {
protected:
    Rect RectOf(const std::string& path) {
        GameObject* go = game.ActiveScene().FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go != nullptr ? go->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    }

    // Sizes, bounds and overlaps of a group of pieces under a window's frame; the pieces lie
    // within `within` (the frame itself when empty), the frame on the screen.
    void CheckWindow(const std::string& frame, const std::vector<Piece>& pieces, Vec2 screen,
                     const std::string& within = {}) {
        const Canvas* canvas = RectTransform::RootCanvasOf(*game.ActiveScene().FindByPath(frame));
        ASSERT_NE(canvas, nullptr);
        const float minimum = HUD_MIN_HIT_SIZE * canvas->EffectiveScaleFactor() - 0.01f;
        const Rect frameRect = RectOf(frame);
        EXPECT_TRUE(Inside(frameRect, {0.0f, 0.0f, screen.x, screen.y})) << frame;
        const Rect bounds = within.empty() ? frameRect : RectOf(frame + "/" + within);
        std::vector<Rect> rects;
        for (const Piece& piece : pieces) {
            const Rect r = RectOf(frame + "/" + piece.Path);
            if (piece.IsTarget) {
                EXPECT_GE(r.width, minimum) << piece.Path;
                EXPECT_GE(r.height, minimum) << piece.Path;
            }
            EXPECT_TRUE(Inside(r, bounds)) << piece.Path;
            rects.push_back(r);
        }
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j]))
                    << pieces[i].Path << " and " << pieces[j].Path;
    }

    void OnScreen(Vec2 screen) {
        game.GetEngine().Touches().screenSize = screen;
        game.GetEngine().Touches().safeArea = {0.0f, 0.0f, screen.x, screen.y};
        game.Step();
    }

    // 16:9, 19.5:9 and 20:9 phones in landscape, at their real pixel sizes.
    const std::vector<Vec2> screens{Vec2(1280.0f, 720.0f), Vec2(2340.0f, 1080.0f),
                                    Vec2(3200.0f, 1440.0f)};
};

TEST_F(ItemWindowsLayoutTest, ChestCellsAreFingerSizedApartAndReachableByScrolling) {
    const std::string frame = "UI/ChestUI/Panel/Frame";
    for (const Vec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        OnScreen(screen);
        CheckWindow(frame,
                    {{"InventoryTitle", false},
                     {"ChestTitle", false},
                     {"Inventory", false},
                     {"Chest", false},
                     {"Close", true}},
                    screen);
        for (const char* side : {"Inventory", "Chest"}) {
            SCOPED_TRACE(side);
            std::vector<Piece> cells;
            for (int k = 0; k < ChestUI::CELLS_PER_SIDE; ++k)
                cells.push_back({std::string(side) + "/Content/Cell" + std::to_string(k), true});
            // The cells lie on the list's content, which scrolls under the list.
            CheckWindow(frame, cells, screen, std::string(side) + "/Content");
            // Every column lies within the list's width; the rows below it scroll into view.
            const std::string list = frame + "/" + side;
            const Rect view = RectOf(list);
            const std::string last =
                list + "/Content/Cell" + std::to_string(ChestUI::CELLS_PER_SIDE - 1);
            EXPECT_TRUE(Inside(RectOf(list + "/Content/Cell0"), view));
            EXPECT_FALSE(Inside(RectOf(last), view)) << "the last row starts scrolled away";
            ScrollRect* scroll = game.ActiveScene().FindByPath(list)->GetComponent<ScrollRect>();
            scroll->SetVerticalNormalizedPosition(0.0f);
            EXPECT_TRUE(Inside(RectOf(last), view)) << "scrolled to the end";
            scroll->SetVerticalNormalizedPosition(1.0f);
        }
    }
}

TEST_F(ItemWindowsLayoutTest, AFingerSlidingUpAChestListScrollsItWhereATapWouldPick) {
    const VoxelWorld* world = VoxelWorld::Of(&game.ActiveScene());
    SlotsManager* slots = game.ActiveScene().FindFirstActiveComponent<SlotsManager>(true);
    slots->Player()->PickUpItem(world->Catalogue().FindItem("Stone"), 5.0f);
    // A backpack waiting in its pool is a chest the window can show.
    Chest* chest = game.ActiveScene().FindFirstActiveComponent<Chest>(true);
    ChestUI* window = game.ActiveScene().FindFirstActiveComponent<ChestUI>(true);
    ASSERT_NE(chest, nullptr);
    window->Open(*chest);
    game.StepSeconds(0.3);
    const std::string list = "UI/ChestUI/Panel/Frame/Inventory";
    ScrollRect* scroll = game.ActiveScene().FindByPath(list)->GetComponent<ScrollRect>();
    const Rect cell = RectOf(list + "/Content/Cell0");
    const Vec2 from{cell.x + cell.width * 0.5f, cell.y + cell.height * 0.5f};

    // Up the screen, over the filled first cell: the lower rows come into view.
    game.Touch(TouchPhase::Began, 1, from);
    game.Step();
    for (int step = 1; step <= 10; ++step) {
        game.Touch(TouchPhase::Moved, 1, from + Vec2(0.0f, 24.0f * static_cast<float>(step)));
        game.Step();
    }
    game.Touch(TouchPhase::Ended, 1, from + Vec2(0.0f, 240.0f));
    game.Step();
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.8f);
    EXPECT_GT(RectOf(list + "/Content/Cell0").y, cell.y) << "the rows moved up with the finger";
    EXPECT_FALSE(window->Picked().has_value()) << "a slide is no tap";

    // Back at the top, a tap on the same cell picks it.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1.0f);
    game.Step();
    Tap(2, from);
    ASSERT_TRUE(window->Picked().has_value());
    EXPECT_EQ(*window->Picked(), (ChestUI::Cell{ChestSide::Inventory, 0}));
    window->Close();
}

TEST_F(ItemWindowsLayoutTest, CookingCellsAndButtonsAreFingerSizedAndApart) {
    std::vector<Piece> pieces{{"Title", false}, {"FireTime", false}, {"FireBar", false},
                              {"Ignite", true}, {"Close", true},     {"Fuel", true}};
    for (int k = 0; k < FireCooking::OVEN_SLOT_COUNT; ++k) {
        const std::string cook = "Cook" + std::to_string(k);
        // The furnace's last four sit in a holder of their own, shown for a furnace only.
        pieces.push_back({k < FireCooking::FIRE_SLOT_COUNT ? cook : "OvenOnly/" + cook, true});
    }
    for (int k = 0; k < SlotsManager::QUICK_PANEL_SLOT_COUNT; ++k)
        pieces.push_back({"Quick" + std::to_string(k), true});
    for (const Vec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        OnScreen(screen);
        CheckWindow("UI/FireUI/Panel/Frame", pieces, screen);
    }
}

} // namespace
} // namespace hm
