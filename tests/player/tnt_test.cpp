// TNT in the real world scene: the wick's ten seconds, the crater, a chain that blows each
// block once, creatures hurt in the blast and the player left alone.
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/voxel/world/item_drop.h"
#include "platform/voxel/world/particle_burst.h"
#include "player/i_damage_target.h"
#include "player/tnt.h"
#include "player/tools_world.h"

namespace hm {
namespace {

// Blows up TNT blocks in a running world and reads the outcome from burst events, voxels, item
// drops and damage calls. The fixture places a block through the world, then takes the TNT
// component off the model object the chunk holds for that voxel. A test either lets game time burn
// the wick down or calls ExplosionNow itself. BlastDummy plays the creature: it records the damage
// it is dealt and never reports itself dead.
class BlastDummy : public Component, public IDamageTarget {
public:
    void SetDamage(int damage, float hitDelay) override {
        hits.push_back(damage);
        delay = hitDelay;
    }
    bool IsDead() const override { return false; }
    std::vector<int> hits;
    // Negative until the first hit, so an untouched dummy cannot pass for one hit with no delay.
    float delay = -1.0f;
};

class TntTest : public test::ToolsWorld {
protected:
    // A block standing on the ground at (x, z), with its wick lit.
    TNT* PlaceTnt(int x, int z) {
        const IVec3 cell{x, ground, z};
        const VoxelKind* kind = TheWorld().Catalogue().FindKind("TNT");
        EXPECT_TRUE(TheWorld().PlaceVoxel(cell, *kind, 0));
        WorldChunk* chunk = TheWorld().GetChunk(DVec3(cell));
        // The model is looked up by the voxel's index within its chunk, not by world cell. Without
        // a model the result is null.
        GameObject* model = TheWorld().GetModelObject(*chunk, LocalIndexOfVoxel(cell));
        return model != nullptr ? model->GetComponent<TNT>() : nullptr;
    }
    BlastDummy& Creature(const Vec3& scenePosition) {
        GameObject& dummy = game.ActiveScene().CreateObject("Dummy");
        dummy.SetTag("Enemy");
        dummy.GetTransform().SetPosition(scenePosition);
        dummy.AddComponent<BoxCollider>().SetSize(Vec3(0.6f, 1.6f, 0.6f));
        return dummy.AddComponent<BlastDummy>();
    }
    int DropsOf(std::string_view title) {
        std::vector<ItemDrop*> drops;
        game.ActiveScene().FindAllComponents(drops);
        int count = 0;
        // Each matching drop adds one, whatever quantity its stack holds.
        for (const ItemDrop* drop : drops)
            count += drop->Stack.item != nullptr && drop->Stack.item->title == title;
        return count;
    }
    Vec3 CellCentre(int x, int y, int z) {
        // A cell's coordinates name its low corner, so half a cell on each axis reaches the
        // middle.
        return TheWorld().ToScenePosition(DVec3(x + 0.5, y + 0.5, z + 0.5));
    }
};

TEST_F(TntTest, TwoBlocksChainInOneFrameAndLeaveTheirCraters) {
    StandAt(-12, -12);
    // Held as Ref because the blocks vanish during the test: IsEmpty can then be asked where a raw
    // pointer would dangle.
    const Ref<TNT> first(*PlaceTnt(0, 0));
    game.StepSeconds(3.0);
    const Ref<TNT> second(*PlaceTnt(1, 0));
    std::vector<std::pair<std::uint64_t, DVec3>> blasts;
    // Declared after blasts, so it is destroyed before the vector its handler writes to.
    Subscription watching(TheWorld().OnParticleBurst, [&](const ParticleBurst& burst) {
        if (burst.Style == ParticleStyle::Explosion)
            blasts.emplace_back(game.GetEngine().GetTime().frameCount, burst.Position);
    });

    // 3.0 + 6.9 puts the first wick at 9.9 s and the second at 6.9 s. The next 0.2 s takes only
    // the first past ten.
    game.StepSeconds(6.9);
    ASSERT_TRUE(blasts.empty()) << "the wick burns ten seconds";
    EXPECT_TRUE(first->IsWickBurning());
    EXPECT_TRUE(second->IsWickBurning());
    game.StepSeconds(0.2);
    ASSERT_EQ(blasts.size(), 2u) << "the first sets off the second, seven seconds early";
    EXPECT_EQ(blasts[0].first, blasts[1].first) << "in the same frame";
    EXPECT_TRUE(first.IsEmpty() && second.IsEmpty()) << "both blocks are gone";
    // Runs to 15.1 s after the second block was placed, well past the end of its own wick.
    game.StepSeconds(8.0);
    EXPECT_EQ(blasts.size(), 2u) << "neither blows a second time";

    // Every cell within two of either block is gone, down into the ground; nothing farther
    // than four from both is touched.
    const DVec3 centres[] = {{0.5, ground + 0.5, 0.5}, {1.5, ground + 0.5, 0.5}};
    for (int x = -6; x <= 7; ++x)
        for (int y = ground - 6; y < ground; ++y)
            for (int z = -6; z <= 6; ++z) {
                const DVec3 cell(x + 0.5, y + 0.5, z + 0.5);
                const double nearest =
                    std::min(glm::length(cell - centres[0]), glm::length(cell - centres[1]));
                // The cell two below a block is exactly 2.0 away and must be gone; five below must
                // remain. Between 2 and 4 nothing is checked, since the drawn radius decides.
                if (nearest <= 2.0) {
                    EXPECT_TRUE(IsEmpty({x, y, z})) << x << " " << y << " " << z;
                } else if (nearest > 4.0) {
                    EXPECT_FALSE(IsEmpty({x, y, z})) << x << " " << y << " " << z;
                }
            }
    EXPECT_EQ(DropsOf("TNT"), 0) << "the blocks that blew give nothing back";
}

TEST_F(TntTest, CreaturesInTheBlastAreHurtAndThePlayerBesideItIsNot) {
    StandAt(2, 0);
    const int life = avatar->GetLife();
    BlastDummy& near = Creature(CellCentre(-1, ground, 0));
    // Nine cells off, beyond the largest radius of four; the near one is a single cell away,
    // inside the smallest.
    BlastDummy& far = Creature(CellCentre(-9, ground, 0));
    TNT* tnt = PlaceTnt(0, 0);
    ASSERT_NE(tnt, nullptr);
    tnt->ExplosionNow();
    tnt->ExplosionNow();
    EXPECT_EQ(near.hits, std::vector<int>{100}) << "once, however often it is asked";
    EXPECT_EQ(near.delay, TNT::MOB_HIT_DELAY);
    EXPECT_TRUE(far.hits.empty());
    // Leaves time for a delayed hit to land before the player's life is compared.
    game.StepSeconds(1.5);
    EXPECT_EQ(avatar->GetLife(), life);
}

TEST_F(TntTest, TheRadiusIsDrawnFromTwoToFour) {
    StandAt(-12, -12);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 24; ++i) {
        // Sites form a grid eight cells apart, twice the largest radius: i = 5 gives x = 8, z =
        // 18.
        TNT* tnt = PlaceTnt(8 * (i % 4), 10 + 8 * (i / 4));
        ASSERT_NE(tnt, nullptr);
        tnt->ExplosionNow();
        // Read before the next step, while the component can still be reached.
        ++seen[static_cast<std::size_t>(tnt->CurrentRadius())];
        game.Step();
    }
    EXPECT_EQ(seen[0] + seen[1] + seen[5], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);
    EXPECT_GT(seen[4], 0);
}

} // namespace
} // namespace hm
