// Voxels drawn by a model in the real game: every model template of the catalogue builds a box
// model whose rig fits the voxel's cell, and placed chests, workbenches, furnaces and wall
// torches stand at their cell with the front towards whoever placed them.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/model/box_model.h"
#include "platform/model/model_poser.h"
#include "platform/model/rig_library.h"
#include "worlds/world_harness.h"

namespace hm {
namespace {

constexpr float EPSILON = 1e-4f;

struct Bounds {
    Vec3 Min{1e9f};
    Vec3 Max{-1e9f};
};

// The rest pose's boxes in blocks, model space: where the model is drawn around its origin.
Bounds RestBounds(const Rig& rig) {
    const ModelPose pose = ComputePose(rig, PoseParameters{}, PoseClock{});
    Bounds bounds;
    for (const RigBox& box : rig.Boxes) {
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p =
                box.From + Vec3((corner & 1) ? box.Size.x : 0.0f, (corner & 2) ? box.Size.y : 0.0f,
                                (corner & 4) ? box.Size.z : 0.0f);
            const Vec3 at = pose.Place(rig, box.Bone, p) * rig.PixelSize;
            bounds.Min = glm::min(bounds.Min, at);
            bounds.Max = glm::max(bounds.Max, at);
        }
    }
    return bounds;
}

// Which way the model's front looks in the scene, its rest pose turned by its object.
Vec3 FrontOf(const GameObject& object, const Rig& rig) {
    const ModelPose pose = ComputePose(rig, PoseParameters{}, PoseClock{});
    const Vec3 model = Vec3(pose.Bones[0] * Vec4(VEC3_FORWARD, 0.0f));
    return glm::normalize(object.GetTransform().Rotation() * model);
}

class VoxelModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnterWorld(game, {});
        ASSERT_NE(VoxelWorld::Of(game.GetEngine().ActiveScene()), nullptr);
        ASSERT_TRUE(test::World(game).IsInitialised());
        std::vector<std::string> problems;
        rigs = RigLibrary::Load(game.Runtime().GetResources(), problems);
        for (const std::string& problem : problems)
            ADD_FAILURE() << problem;
    }

    // A free cell on the ground near the spawn.
    IVec3 GroundCell(int x) { return {x, test::World(game).GetTerrainHeight(x, 2), 2}; }

    // The model object of a cell, with its box model and rig checked.
    const Rig* ModelRigAt(const IVec3& cell, const GameObject*& object) {
        const VoxelLocation at = test::World(game).GetVoxelIndex(cell);
        object = at.chunk != nullptr ? test::World(game).GetModelObject(*at.chunk, at.voxelIndex)
                                     : nullptr;
        if (object == nullptr)
            return nullptr;
        const BoxModel* model = object->GetComponentInChildren<BoxModel>();
        EXPECT_NE(model, nullptr) << object->Name();
        return model != nullptr ? rigs.Find(model->Rig) : nullptr;
    }

    test::GameHarness game;
    RigLibrary rigs;
};

TEST_F(VoxelModelTest, EveryModelTemplateBuildsARigThatFitsItsCell) {
    struct Template {
        std::string Path;
        bool IsOnWall = false;
        int Cells = 1; // how many cells high the placed item stands
    };
    const VoxelCatalogue& catalogue = test::World(game).Catalogue();
    std::vector<Template> templates;
    for (std::size_t i = 0; i < catalogue.KindCount(); ++i) {
        const VoxelKind& kind = catalogue.Kind(static_cast<std::uint16_t>(i));
        if (!kind.IsCustomModel())
            continue;
        int cells = 1;
        for (const ItemStack& stack : catalogue.Items())
            if (stack.item->voxelType == &kind)
                cells = std::max(cells, static_cast<int>(stack.item->CountOccupiedVoxels));
        templates.push_back(
            {kind.ModelTemplate, kind.BuildType == VoxelType::PictureOnWall, cells});
    }
    for (const ItemStack& stack : catalogue.Items())
        if (!stack.item->AttachTorchTemplate.empty())
            templates.push_back({stack.item->AttachTorchTemplate});
    ASSERT_FALSE(templates.empty());

    for (const Template& t : templates) {
        SCOPED_TRACE(t.Path);
        GameObject* object = game.GetEngine().Instantiate(t.Path);
        ASSERT_NE(object, nullptr) << "no prefab registered";
        const BoxModel* model = object->GetComponentInChildren<BoxModel>();
        ASSERT_NE(model, nullptr);
        const Rig* rig = rigs.Find(model->Rig);
        ASSERT_NE(rig, nullptr) << "no rig '" << model->Rig << "' in data/Models";
        Bounds b = RestBounds(*rig);
        // A model drawn on a child (a door's leaf on its hinge) is placed by that child.
        const Vec3 offset = model->GetTransform().Position() - object->GetTransform().Position();
        b.Min += offset;
        b.Max += offset;
        // The object sits at the middle of the cell's floor, so the model keeps to x and z in
        // -0.5..0.5 and below the cell's ceiling.
        EXPECT_GE(b.Min.x, -0.5f - EPSILON);
        EXPECT_LE(b.Max.x, 0.5f + EPSILON);
        EXPECT_GE(b.Min.z, -0.5f - EPSILON);
        EXPECT_LE(b.Max.z, 0.5f + EPSILON);
        EXPECT_LE(b.Max.y, static_cast<float>(t.Cells) + EPSILON);
        if (t.IsOnWall) {
            // Hung on the wall the placer faced: the model's far side, its +z after the turn.
            EXPECT_GT(b.Min.y, 0.0f);
            EXPECT_NEAR(b.Max.z, 0.5f, EPSILON);
        } else {
            EXPECT_NEAR(b.Min.y, 0.0f, EPSILON) << "stands on the floor of its cell";
        }
        game.GetEngine().Destroy(*object);
    }
}

TEST_F(VoxelModelTest, APlacedModelStandsInItsCellWithTheFrontTowardsThePlacer) {
    struct Case {
        const char* Kind;
        const char* Rig;
        float PlacerYaw;
    };
    const Case cases[] = {
        {"Chest", "Chest", 0.0f},
        {"Chest", "Chest", 90.0f},
        {"Workbench", "Workbench", 180.0f},
        {"Furnace", "Furnace", -90.0f},
        {"Door", "Door", 37.0f},
    };
    VoxelWorld& world = test::World(game);
    int x = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + " placed looking at yaw " + std::to_string(c.PlacerYaw));
        const VoxelKind* kind = world.Catalogue().FindKind(c.Kind);
        ASSERT_NE(kind, nullptr);
        const IVec3 cell = GroundCell(x += 2);
        ASSERT_TRUE(world.PlaceVoxel(cell, *kind, VoxelWorld::RotationFromYaw(c.PlacerYaw)));

        const GameObject* object = nullptr;
        const Rig* rig = ModelRigAt(cell, object);
        ASSERT_NE(object, nullptr) << "no model object at the voxel";
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->Name, c.Rig);
        const Vec3 floorMiddle = world.ToScenePosition(DVec3(cell) + DVec3(0.5, 0.0, 0.5));
        EXPECT_LT(glm::length(object->GetTransform().Position() - floorMiddle), 1e-4f);
        // The placer looks along its yaw (rounded to the quarter), so the front looks back.
        const float quarter = 90.0f * static_cast<float>(VoxelWorld::RotationFromYaw(c.PlacerYaw));
        const Vec3 placerLooks = QuatFromEulerDegrees(Vec3(0.0f, quarter, 0.0f)) * VEC3_FORWARD;
        EXPECT_GT(glm::dot(FrontOf(*object, *rig), -placerLooks), 0.999f);

        ASSERT_TRUE(world.DestroyVoxel(cell, false));
        EXPECT_EQ(ModelRigAt(cell, object), nullptr);
        EXPECT_EQ(object, nullptr) << "the model goes with its voxel";
    }
}

TEST_F(VoxelModelTest, AWallTorchGetsItsModelAtTheCell) {
    VoxelWorld& world = test::World(game);
    const ItemDefinition* torch = world.Catalogue().FindItem("Torch");
    ASSERT_NE(torch, nullptr);
    const IVec3 cell = GroundCell(4);
    ASSERT_TRUE(world.PlaceTorch(cell, *torch));
    const GameObject* object = nullptr;
    const Rig* rig = ModelRigAt(cell, object);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->Name, "Torch");
    const Vec3 floorMiddle = world.ToScenePosition(DVec3(cell) + DVec3(0.5, 0.0, 0.5));
    EXPECT_LT(glm::length(object->GetTransform().Position() - floorMiddle), 1e-4f);
    ASSERT_TRUE(world.RemoveTorch(cell, false));
    EXPECT_EQ(ModelRigAt(cell, object), nullptr);
}

TEST_F(VoxelModelTest, ATorchWithoutAFloorLeansOutFromTheWallBesideIt) {
    VoxelWorld& world = test::World(game);
    const ItemDefinition* torch = world.Catalogue().FindItem("Torch");
    const VoxelKind* stone = world.Catalogue().FindKind("Stone");
    ASSERT_NE(torch, nullptr);
    ASSERT_NE(stone, nullptr);
    // A cell in the air above the ground with a wall on its -z side only.
    const IVec3 cell = GroundCell(6) + IVec3(0, 4, 0);
    const IVec3 wall = cell + IVec3(0, 0, -1);
    for (const IVec3& side : {IVec3(1, 0, 0), IVec3(-1, 0, 0), IVec3(0, 0, 1), IVec3(0, -1, 0)})
        ASSERT_TRUE(world.GetVoxelAt(cell + side).IsEmpty());
    ASSERT_TRUE(world.SetVoxelKind(wall, stone->Index));
    ASSERT_TRUE(world.PlaceTorch(cell, *torch, wall - cell));

    const GameObject* object = nullptr;
    ASSERT_NE(ModelRigAt(cell, object), nullptr);
    const Transform& transform = object->GetTransform();
    const Vec3 floorMiddle = world.ToScenePosition(DVec3(cell) + DVec3(0.5, 0.0, 0.5));
    const Vec3 foot = transform.Position() - floorMiddle;
    EXPECT_LT(foot.z, -0.3f) << "the foot sits against the wall";
    EXPECT_GT(foot.y, 0.0f);
    EXPECT_NEAR(foot.x, 0.0f, 1e-4f);
    const Vec3 up = transform.Rotation() * VEC3_UP;
    EXPECT_GT(up.z, 0.2f) << "the flame leans away from the wall";
    EXPECT_GT(up.y, 0.9f);

    // On a floor the same torch stands upright at the middle.
    ASSERT_TRUE(world.RemoveTorch(cell, false));
    ASSERT_TRUE(world.SetVoxelKind(cell + IVec3(0, -1, 0), stone->Index));
    ASSERT_TRUE(world.PlaceTorch(cell, *torch));
    ASSERT_NE(ModelRigAt(cell, object), nullptr);
    EXPECT_LT(glm::length(object->GetTransform().Position() - floorMiddle), 1e-4f);
    EXPECT_NEAR((object->GetTransform().Rotation() * VEC3_UP).y, 1.0f, 1e-4f);
}

} // namespace
} // namespace hm
