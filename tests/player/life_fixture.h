// A world entered through the menu with the player standing on its ground, and the handles the
// death, flight and pause tests reach for.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/scene.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "ui/ui_observer.h"
#include "worlds/world_harness.h"

namespace hm::test {

class LifeFixture : public ::testing::Test {
protected:
    void Enter(WorldChoice choice) {
        _choice = choice;
        // The flag is static: a window an earlier test left open must not cover this world.
        UIObserver::IsUIOpen = false;
        EnterWorld(game, choice);
        ASSERT_TRUE(World(game).IsInitialised());
        player = World(game).PlayerObject.Get();
        ASSERT_NE(player, nullptr);
        avatar = player->GetComponent<PlayerAvatar>();
        ASSERT_NE(avatar, nullptr);
        game.StepSeconds(0.5);
    }

    template <class T>
    T& Find() {
        T* found = game.ActiveScene().FindFirstActiveComponent<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }

    Vec3 Position() const { return player->GetTransform().Position(); }

    // The first `count` items of the catalogue that can stack, `quantity` of each.
    void Carry(int count, float quantity) {
        const std::vector<ItemStack>& all = avatar->Catalogue()->Items();
        int added = 0;
        for (const ItemStack& stack : all) {
            if (added == count)
                break;
            if (stack.item == nullptr || stack.item->MaxQuantity < quantity)
                continue;
            avatar->AddInventoryItem(stack.item, quantity, true);
            ++added;
        }
        ASSERT_EQ(added, count);
    }

    GameHarness game;
    WorldChoice _choice;
    GameObject* player = nullptr;
    PlayerAvatar* avatar = nullptr;
};

} // namespace hm::test
