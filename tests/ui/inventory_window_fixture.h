// The world scene with its touch HUD and the inventory window found: finger taps on the window's
// parts by path, items given to the player, and the player's stacks read back.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "items/inventory_ui.h"
#include "items/slots_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "touch_hud_fixture.h"

namespace hm::test {

class InventoryWindowFixture : public TouchHudTest {
protected:
    static constexpr std::string_view FRAME = "UI/InventoryUI/Panel/Frame/";

    void SetUp() override {
        TouchHudTest::SetUp();
        window = Find<InventoryUI>();
        slots = Find<SlotsManager>();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(slots, nullptr);
    }
    template <class T>
    T* Find() {
        return game.ActiveScene().FindFirstActiveComponent<T>(true);
    }
    PlayerAvatar& Player() { return *slots->Player(); }
    void Give(const char* title, float quantity) {
        const VoxelWorld* world = VoxelWorld::Of(&game.ActiveScene());
        Player().PickUpItem(world->Catalogue().FindItem(title), quantity);
        game.Step();
    }
    // A part of the window's frame by its path below the frame.
    GameObject& At(std::string_view path) {
        GameObject* found = game.ActiveScene().FindByPath(std::string(FRAME) + std::string(path));
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static Vec2 Middle(const RectTransform& rect) {
        const Rect r = rect.ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    Vec2 CentreOf(std::string_view path) { return Middle(*At(path).GetComponent<RectTransform>()); }
    void TapAt(std::string_view path) { Tap(1, CentreOf(path)); }
    void OpenByButton() {
        Tap(1, Centre("InventoryB"));
        game.StepSeconds(0.2);
    }
    std::vector<std::pair<std::string, float>> Stacks() {
        std::vector<std::pair<std::string, float>> out;
        for (const ItemStack& stack : Player().GetPlayerItems())
            out.emplace_back(stack.SavedTitle(), stack.quantity);
        return out;
    }

    InventoryUI* window = nullptr;
    SlotsManager* slots = nullptr;
};

} // namespace hm::test
