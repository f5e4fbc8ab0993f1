// ToolsWorld: the real world scene on flat terrain with helpers to hand the player items, build
// around it and read what the tools did.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_installer.h"
#include "core/object_pool.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "ui/universal_pop_up.h"
#include "worlds/world_harness.h"

namespace hm::test {

class ToolsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        EnterWorld(game, {});
        ASSERT_NE(VoxelWorld::Of(game.GetEngine().ActiveScene()), nullptr);
        player = World(game).PlayerObject.Get();
        ASSERT_NE(player, nullptr);
        avatar = player->GetComponent<PlayerAvatar>();
        fps = player->GetComponent<FirstPersonController>();
        ASSERT_NE(avatar, nullptr);
        ASSERT_NE(fps, nullptr);
        // On the ground and past the start's delays.
        game.StepSeconds(0.6);
        ground = World(game).GetTerrainHeight(0, 0);
        // Grass, flowers and trees would catch the crosshair and the arrows before what a test
        // builds.
        for (int x = -12; x <= 12; ++x)
            for (int z = -12; z <= 12; ++z)
                for (int y = ground; y < ground + 10; ++y)
                    World(game).SetVoxel({x, y, z}, Voxel{});
    }

    VoxelWorld& TheWorld() { return World(game); }
    const ItemDefinition* Item(std::string_view title) {
        const ItemDefinition* item = TheWorld().Catalogue().GetItemByTitle(title).item;
        EXPECT_NE(item, nullptr) << title;
        return item;
    }
    std::uint16_t Kind(std::string_view name) {
        const VoxelKind* kind = TheWorld().Catalogue().FindKind(name);
        EXPECT_NE(kind, nullptr) << name;
        return kind != nullptr ? kind->Index : 0;
    }
    // Gives the items and puts the first one in hand.
    void Hold(std::string_view title, float quantity = 1.0f) {
        avatar->AddInventoryItem(Item(title), quantity, true);
        Select(title);
    }
    void Select(std::string_view title) {
        const std::vector<ItemStack>& items = avatar->GetPlayerItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].item != nullptr && items[i].item->title == title) {
                avatar->SetSelectedItem(static_cast<int>(i));
                return;
            }
        }
        ADD_FAILURE() << "no " << title << " carried";
    }
    float Carried(std::string_view title) { return avatar->GetItemQuantity(Item(title)); }

    // Puts the player's feet on the centre of a ground cell, looking along +z.
    void StandAt(int x, int z, float pitch = 0.0f) {
        player->GetTransform().SetPosition(
            TheWorld().ToScenePosition(DVec3(x + 0.5, ground, z + 0.5)));
        fps->SetLookAngles(0.0f, pitch);
        game.Step(2);
    }
    // A wall across the +z direction at `z`, from the ground up.
    void Wall(int z, int height = 4, std::string_view kind = "Stone") {
        for (int x = -4; x <= 4; ++x)
            for (int y = ground; y < ground + height; ++y)
                TheWorld().SetVoxelKind({x, y, z}, Kind(kind));
    }
    bool IsEmpty(const IVec3& voxel) { return TheWorld().GetVoxelAt(voxel).IsEmpty(); }

    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        UniversalPopUp* popUp = GameInstaller::Link<UniversalPopUp>().Get();
        if (popUp == nullptr)
            return out;
        // The panel shows the head of the queue; what waits behind it is in the queue too.
        if (const Text* text = popUp->GetGameObject().GetComponentInChildren<Text>(true))
            out.push_back(text->Value);
        for (const std::string& queued : popUp->MessageQueue())
            out.push_back(queued);
        return out;
    }
    bool HasMessage(std::string_view text) {
        for (const std::string& message : Messages()) {
            if (message == text)
                return true;
        }
        return false;
    }

    // Copies of a pool that are out of it.
    int TakenFrom(std::string_view pool) {
        int taken = 0;
        if (const auto* records = ObjectPool::instance->FindRecords(pool))
            for (const PoolManagerRec& rec : *records)
                taken += rec.isFree ? 0 : 1;
        return taken;
    }

    GameHarness game;
    GameObject* player = nullptr;
    PlayerAvatar* avatar = nullptr;
    FirstPersonController* fps = nullptr;
    int ground = 0;
};

} // namespace hm::test
