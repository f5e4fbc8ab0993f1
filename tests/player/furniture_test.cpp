// Furniture and flowers set on carpets and tables in the real world scene: where the model of
// the placed voxel ends up, by what is placed, what the crosshair is on and the turn.
#include <gtest/gtest.h>

#include "player/tools_world.h"
#include "player/voxel_position_changer.h"

namespace hm {
namespace {

class FurnitureTest : public test::ToolsWorld {
protected:
    // How far the piece's corner moved from its cell's when `placed` goes above the voxel the
    // crosshair rests on (a `target` two cells ahead, looked down at).
    DVec3 PlaceOn(std::string_view target, std::string_view placed, int rotation) {
        const IVec3 below{0, ground, 2};
        TheWorld().SetVoxelKind(below, Kind(target));
        StandAt(0, 0, 40.0f);
        const VoxelHit hit = fps->GetCrosshairHit();
        EXPECT_EQ(hit.voxel, below) << "the crosshair is on the " << target;
        const IVec3 cell = below + IVec3(0, 1, 0);
        const VoxelKind* kind = TheWorld().Catalogue().FindKind(placed);
        // Subscribed after the scene's changer, so it sees where the changer put the piece.
        DVec3 corner(0.0);
        Subscription watching(TheWorld().OnBeforePlace,
                              [&](const VoxelKind&, int, DVec3& position) { corner = position; });
        EXPECT_TRUE(TheWorld().PlaceVoxel(cell, *kind, rotation));
        WorldChunk* chunk = TheWorld().GetChunk(DVec3(cell));
        if (const GameObject* model = TheWorld().GetModelObject(*chunk, LocalIndexOfVoxel(cell))) {
            // A model stands at the moved corner and half a cell across.
            const DVec3 at = TheWorld().ToWorldPosition(model->GetTransform().Position());
            EXPECT_NEAR(glm::length(at - corner - DVec3(0.5, 0.0, 0.5)), 0.0, 1e-4);
        }
        return corner - DVec3(cell);
    }
};

TEST_F(FurnitureTest, PiecesSitOnCarpetsAndTablesByTheirTurn) {
    struct Case {
        const char* target;
        const char* placed;
        int rotation;
        DVec3 offset;
    };
    const Case cases[] = {
        {"CarpetRed", "SofaBlue", 0, {0.5, -0.45, 0.5}},
        {"CarpetRed", "SofaBlue", 1, {-0.5, -0.45, -0.5}},
        {"CarpetRed", "SofaRed", 2, {-0.5, -0.45, -0.5}},
        {"CarpetBlue", "WoodenTable", 3, {-0.5, -0.45, 0.5}},
        {"WoodenTable", "FlowerRed", 0, {0.0, 0.45, 0.0}},
        {"CarpetGreen", "FlowerBlue", 1, {0.0, -0.45, 0.0}},
        {"Stone", "SofaBlue", 2, {0.0, 0.0, 0.0}},
        {"WoodenTable", "SofaRed", 0, {0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placed) + " on " + c.target);
        const DVec3 offset = PlaceOn(c.target, c.placed, c.rotation);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-4);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-4);
        EXPECT_NEAR(offset.z, c.offset.z, 1e-4);
        TheWorld().DestroyVoxel(IVec3(0, ground + 1, 2), false);
    }
}

} // namespace
} // namespace hm
