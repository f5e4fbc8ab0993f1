// The chunk mesher: which faces exist, their winding, light and ambient occlusion, plants and
// water; and a mesh drawn through a real GL context.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "gl_fixture.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/chunk_mesh.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/gl_texture.h"
#include "platform/render/render_target.h"
#include "platform/render/voxel_chunk_renderer.h"
#include "platform/voxel/voxel_kind.h"
#include "platform/voxel/world_chunk.h"

namespace hm {
namespace {

// Places a few voxels in a mesher input, turns them into quad lists with BuildChunkMesh and checks
// face counts, winding, light and water height; the last test uploads such a mesh and reads back
// the picture it draws. The fixture builds the kind table from a manifest and five kinds, Put
// changes the input, and Mesh combines the input with the table, so edits must come before the
// call to Mesh. These constants are positions in the pointer list given to FromKinds, so both must
// change together.
constexpr std::uint16_t STONE = 1;
constexpr std::uint16_t GLASS = 2;
constexpr std::uint16_t FLOWER = 3;
constexpr std::uint16_t WATER = 4;
constexpr std::uint16_t CHEST = 5;

class ChunkMesherTest : public ::testing::Test {
protected:
    ChunkMesherTest() {
        manifest.Faces = {"stone", "glass", "flower", "water"};
        auto kind = [](VoxelRenderType type, bool solid, const char* texture) {
            VoxelKind k;
            k.RenderType = type;
            k.IsSolid = solid;
            k.Textures = {texture, texture, texture};
            return k;
        };
        stone = kind(VoxelRenderType::Opaque, true, "stone");
        glass = kind(VoxelRenderType::Cutout, true, "glass");
        flower = kind(VoxelRenderType::Cutout, false, "flower");
        water = kind(VoxelRenderType::Water, false, "water");
        chest = kind(VoxelRenderType::CustomModel, true, "chest_front");
        // The place in this list is the kind number: the null entry takes 0, so stone lands at
        // STONE = 1 and chest at CHEST = 5. The manifest must already hold its faces, since a
        // kind's texture names are looked up there.
        kinds =
            MeshKindTable::FromKinds({nullptr, &stone, &glass, &flower, &water, &chest}, manifest);
        // Full sun goes into every cell, the border around the chunk included, so a test that
        // wants other light has to set it itself.
        Voxel lit;
        lit.SetSunLight(LIGHT_MAX);
        input.Voxels.fill(lit);
    }

    void Put(int x, int y, int z, std::uint16_t kind) { input.At(x, y, z).Kind = kind; }
    ChunkMesh Mesh() const { return BuildChunkMesh(input, kinds); }

    AssetManifest manifest;
    VoxelKind stone, glass, flower, water, chest;
    MeshKindTable kinds;
    ChunkMeshInput input;
};

TEST_F(ChunkMesherTest, HiddenFacesAreCulled) {
    // Expected counts start from six faces a cube. Two touching stones give 12 - 2 = 10. Glass
    // does not hide stone, so stone keeps 6 while the glass loses the face against it and keeps 5.
    // A voxel at x = 16 lies in the neighbour's border: it hides a face but adds no quads, hence 5
    // and not 10.
    const struct {
        const char* Name;
        std::vector<std::array<int, 4>> Voxels; // x, y, z, kind
        std::size_t Opaque;
        std::size_t Cutout;
    } cases[] = {
        {"one stone", {{4, 4, 4, STONE}}, 6, 0},
        {"two stones side by side", {{4, 4, 4, STONE}, {5, 4, 4, STONE}}, 10, 0},
        {"stone beside glass shows both faces", {{4, 4, 4, STONE}, {5, 4, 4, GLASS}}, 6, 5},
        {"glass beside glass hides the face between", {{4, 4, 4, GLASS}, {5, 4, 4, GLASS}}, 0, 10},
        {"a chest is its model's business", {{4, 4, 4, CHEST}}, 0, 0},
        {"stone beside a chest shows the face to it", {{4, 4, 4, STONE}, {5, 4, 4, CHEST}}, 6, 0},
        {"the neighbour chunk's stone hides the border face",
         {{15, 4, 4, STONE}, {16, 4, 4, STONE}},
         5,
         0},
    };
    for (const auto& c : cases) {
        // The corner cell (-1, -1, -1) is touched by no case, so it still holds the lit, empty
        // voxel and can reset the whole grid.
        input.Voxels.fill(input.At(-1, -1, -1));
        for (const auto& v : c.Voxels)
            Put(v[0], v[1], v[2], static_cast<std::uint16_t>(v[3]));
        const ChunkMesh mesh = Mesh();
        EXPECT_EQ(mesh.Opaque.QuadCount(), c.Opaque) << c.Name;
        EXPECT_EQ(mesh.Cutout.QuadCount(), c.Cutout) << c.Name;
        // Clearing the kinds here also leaves an empty grid after the last case, which the
        // hidden-voxel check below depends on.
        for (auto& v : input.Voxels)
            v.Kind = EMPTY_VOXEL_KIND;
    }
    Put(4, 4, 4, STONE);
    // The kind stays STONE, so an empty mesh can come only from the flag.
    input.At(4, 4, 4).Flags |= VOXEL_FLAG_HIDDEN;
    EXPECT_TRUE(Mesh().IsEmpty());
}

TEST_F(ChunkMesherTest, FacesWindCounterClockwiseSeenFromOutside) {
    Put(4, 4, 4, STONE);
    const ChunkMesh mesh = Mesh();
    ASSERT_EQ(mesh.Opaque.QuadCount(), 6u);
    // The voxel at 4 spans 4 to 5 on each axis, so its middle is at 4.5.
    const Vec3 centre(4.5f, 4.5f, 4.5f);
    for (std::size_t t = 0; t < mesh.Opaque.Indices.size(); t += 3) {
        const Vec3 a = mesh.Opaque.Vertices[mesh.Opaque.Indices[t]].Position;
        const Vec3 b = mesh.Opaque.Vertices[mesh.Opaque.Indices[t + 1]].Position;
        const Vec3 c = mesh.Opaque.Vertices[mesh.Opaque.Indices[t + 2]].Position;
        // The mean of the corners minus the cube's middle points away from the cube: on the face
        // at x = 5 its x part is 5 - 4.5 = 0.5.
        const Vec3 outward = (a + b + c) / 3.0f - centre;
        // In the world's left-handed frame a front face's right-handed cross product points in.
        EXPECT_LT(glm::dot(glm::cross(b - a, c - a), outward), 0.0f) << "triangle " << t / 3;
    }
}

TEST_F(ChunkMesherTest, CornersNextToWallsAreDarkerAndLightComesFromTheFront) {
    // A floor of stone with one wall block: the floor's top next to the wall is occluded.
    for (int x = 0; x < 8; ++x) {
        for (int z = 0; z < 8; ++z)
            Put(x, 0, z, STONE);
    }
    Put(4, 1, 4, STONE);
    // The torch light sits in the empty cell above floor stone (3, 0, 4), not in the stone. A top
    // face can pick it up only by reading the cell in front of it.
    input.At(3, 1, 4).SetTorchLight(12);
    const ChunkMesh mesh = Mesh();
    // Each start value fails its own check below, so a corner that never turns up in the mesh
    // cannot pass unnoticed.
    float openAo = 0.0f;
    float wallAo = 1.0f;
    float torch = 0.0f;
    for (const ChunkVertex& v : mesh.Opaque.Vertices) {
        // Side faces of the floor and of the wall block also have corners at y = 1, so height
        // alone does not pick out the floor's top. Exact comparison works because cube corners are
        // whole numbers.
        if (v.Position.y != 1.0f || v.Light.w != 1.0f)
            continue; // top faces of the floor only
        if (v.Position == Vec3(1.0f, 1.0f, 1.0f))
            openAo = v.Light.z;
        // Several floor tiles meet at this corner and each brings its own vertex, so the darkest
        // one is kept.
        if (v.Position == Vec3(4.0f, 1.0f, 4.0f))
            wallAo = std::min(wallAo, v.Light.z);
        // The tiles around this corner can carry different torch light, so the brightest is kept.
        if (v.Position == Vec3(3.0f, 1.0f, 4.0f))
            torch = std::max(torch, v.Light.y);
    }
    EXPECT_FLOAT_EQ(openAo, 1.0f);
    EXPECT_LT(wallAo, 1.0f);
    EXPECT_GT(torch, 0.0f);
}

TEST_F(ChunkMesherTest, PlantsCrossAndWaterFillsToItsLevel) {
    Put(2, 2, 2, FLOWER);
    ChunkMesh mesh = Mesh();
    EXPECT_EQ(mesh.Cutout.QuadCount(), 4u); // two diagonals, both sides
    EXPECT_TRUE(mesh.Opaque.IsEmpty());

    Put(2, 2, 2, EMPTY_VOXEL_KIND);
    Put(6, 6, 6, WATER);
    input.At(6, 6, 6).SetWaterLevel(9);
    mesh = Mesh();
    ASSERT_EQ(mesh.Water.QuadCount(), 6u);
    float top = 0.0f;
    for (const ChunkVertex& v : mesh.Water.Vertices)
        top = std::max(top, v.Position.y);
    // Level 9 of 15 fills 0.6 of the cell, so the surface of the water at y = 6 lies at 6.6.
    EXPECT_FLOAT_EQ(top, 6.0f + 9.0f / 15.0f);

    // Water under water: no face between them, and the lower one fills up to the upper.
    Put(6, 7, 6, WATER);
    input.At(6, 7, 6).SetWaterLevel(WATER_LEVEL_FULL);
    mesh = Mesh();
    // Two separate boxes would have 12 faces; the two that touch are dropped, leaving 10.
    EXPECT_EQ(mesh.Water.QuadCount(), 10u);
}

TEST_F(ChunkMesherTest, TheKindTableReadsRenderTypesAndNamesMissingFaces) {
    EXPECT_EQ(kinds.Of(STONE).Shape, MeshShape::Cube);
    EXPECT_TRUE(kinds.Of(STONE).IsOccluding);
    EXPECT_TRUE(kinds.Of(GLASS).IsCutout);
    EXPECT_FALSE(kinds.Of(GLASS).IsOccluding);
    EXPECT_EQ(kinds.Of(FLOWER).Shape, MeshShape::Cross);
    EXPECT_EQ(kinds.Of(WATER).Shape, MeshShape::Water);
    EXPECT_EQ(kinds.Of(CHEST).Shape, MeshShape::None);
    // The table has six entries, so a number far past its end must give a kind without a shape.
    EXPECT_EQ(kinds.Of(999).Shape, MeshShape::None);
    // Side is a position in the manifest's face list, where "glass" comes second and so has index
    // 1.
    EXPECT_EQ(kinds.Of(GLASS).Side, 1);

    VoxelKind odd = stone;
    odd.Textures = {"marble", "marble", "stone"};
    const MeshKindTable table = MeshKindTable::FromKinds({nullptr, &odd}, manifest);
    // "marble" is used by two of the three textures but reported once, and "stone", which the
    // manifest has, is not reported.
    EXPECT_EQ(table.MissingFaces(), std::vector<std::string>{"marble"});
}

TEST_F(ChunkMesherTest, AChunkWithoutNeighboursHasAnOpenSunlitShell) {
    auto voxels = std::make_unique<ChunkVoxels>();
    voxels->At(0, 0, 0).Kind = STONE;
    voxels->At(15, 3, 7).Kind = GLASS;
    // The chunk takes over the voxel storage, so the voxels are filled in before the move.
    const WorldChunk chunk({2, 1, -3}, std::move(voxels));
    const ChunkMeshInput copied = ChunkMeshInput::FromChunk(chunk);
    EXPECT_EQ(copied.At(0, 0, 0).Kind, STONE);
    EXPECT_EQ(copied.At(15, 3, 7).Kind, GLASS);
    EXPECT_TRUE(copied.At(-1, 0, 0).IsEmpty());
    EXPECT_EQ(copied.At(16, 16, 16).SunLight(), LIGHT_MAX);
    // The stone sits in the chunk's corner with three faces against the border. Because that
    // border is empty, all six faces stay; the glass goes to the cutout list and does not count
    // here.
    EXPECT_EQ(BuildChunkMesh(copied, kinds).Opaque.QuadCount(), 6u);
}

using ChunkDrawTest = test::GlTest;

TEST_F(ChunkDrawTest, AStoneBlockInFrontOfTheCameraCoversTheMiddleOfThePicture) {
    std::string error;
    const std::unique_ptr<FrameRenderer> frame = FrameRenderer::Create(window->Dialect(), error);
    ASSERT_TRUE(frame) << error;
    const std::unique_ptr<VoxelChunkRenderer> chunks =
        VoxelChunkRenderer::Create(window->Dialect(), error);
    ASSERT_TRUE(chunks) << error;
    const std::unique_ptr<RenderTarget> target = RenderTarget::Create(64, 64, error);
    ASSERT_TRUE(target) << error;

    VoxelKind stone;
    AssetManifest manifest;
    manifest.Faces = {"stone"};
    stone.Textures = {"stone", "stone", "stone"};
    const MeshKindTable kinds = MeshKindTable::FromKinds({nullptr, &stone}, manifest);
    ChunkMeshInput input;
    Voxel lit;
    lit.SetSunLight(LIGHT_MAX);
    input.Voxels.fill(lit);
    // Kind 1 is the stone's place in the table above. The block spans z 2 to 3, so its near face
    // is 5.5 units in front of the camera at z = -3.5.
    input.At(8, 8, 2).Kind = 1;
    chunks->Upload({0, 0, 0}, BuildChunkMesh(input, kinds));
    EXPECT_EQ(chunks->ChunkCount(), 1u);

    // One green 16x16 tile makes a single layer, matching the single face in the manifest.
    const TextureArray faces =
        TextureArray::FromStackedBitmap(Bitmap(16, 16, {0, 255, 0, 255}), 16);
    frame->SetChunkRenderer(chunks.get());
    SkySettings sky;
    // With top, horizon and fog all blue, a pixel the block does not cover is blue in whichever
    // direction it looks.
    sky.Top = sky.Horizon = sky.Fog = {0.0f, 0.0f, 1.0f, 1.0f};
    sky.Sun = {0.0f, 0.0f, 0.0f, 1.0f};
    Camera camera;
    camera.Position = {8.5f, 8.5f, -3.5f}; // outside the chunk, so turning away culls it
    target->Bind();
    frame->DrawWorld(camera, sky, faces, {64, 64});
    const Bitmap picture = target->ReadPixels();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(picture.At(32, 32).g, 150) << "the block's green face is not in the middle";
    EXPECT_LT(picture.At(32, 32).b, 60);
    EXPECT_GT(picture.At(1, 1).b, 200) << "the sky is not around it";
    EXPECT_EQ(chunks->DrawnChunks(), 1);

    // Turned away, the chunk is culled and only sky remains.
    camera.Yaw = 180.0f;
    frame->DrawWorld(camera, sky, faces, {64, 64});
    EXPECT_GT(target->ReadPixels().At(32, 32).b, 200);
    // The count belongs to the latest draw: it falls from 1 to 0 while the chunk is still
    // uploaded, until Remove takes it out.
    EXPECT_EQ(chunks->DrawnChunks(), 0);
    chunks->Remove({0, 0, 0});
    EXPECT_EQ(chunks->ChunkCount(), 0u);
}

} // namespace
} // namespace hm
