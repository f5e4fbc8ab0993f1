// The chunk mesher: which faces exist, their winding, light and ambient occlusion, plants and
// water, the same quads as a plain reference on varied chunks; and meshes drawn through a real
// GL context, lit as their vertices say.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "chunk_mesh_reference.h"
#include "gl_fixture.h"
#include "platform/render/asset_manifest.h"
#include "platform/render/chunk_face_groups.h"
#include "platform/render/chunk_mesh.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/gl_texture.h"
#include "platform/render/render_target.h"
#include "platform/render/voxel_chunk_renderer.h"
#include "platform/voxel/catalogue/voxel_kind.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {
namespace {

// Feeds the chunk mesher hand-placed, patterned and seeded voxels and checks its quads by count,
// by single vertices and against the plain reference; then uploads meshes and reads pixels back.
// The mesher tests share a table of kinds and one input, which they fill, mesh through Mesh and
// compare through Decode, Keys and Difference. The drawing tests need a GL context: a mesh goes to
// the chunk renderer, the frame draws it into a small target, and the picture is checked. Kind
// numbers below are positions in the list given to MeshKindTable::FromKinds.
constexpr std::uint16_t STONE = 1;
constexpr std::uint16_t GLASS = 2;
constexpr std::uint16_t FLOWER = 3;
constexpr std::uint16_t WATER = 4;
constexpr std::uint16_t CHEST = 5;
constexpr std::uint16_t GRASS = 6;
constexpr std::uint16_t LEAVES = 7;
// Past the end of the kind table, to check that such a voxel is treated as having no shape.
constexpr std::uint16_t UNKNOWN = 999;

// Begins each test with air in full sunlight, in the chunk as well as in the one-voxel shell
// around it, so a voxel put anywhere shows its faces evenly lit until a test adds something near
// it.
class ChunkMesherTest : public ::testing::Test {
protected:
    ChunkMesherTest() {
        // A name's position is its texture layer: glass is 1, as the kind table test expects.
        manifest.Faces = {"stone",     "glass", "flower", "water",
                          "grass_top", "dirt",  "leaves", "grass_side"};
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
        grass = kind(VoxelRenderType::Opaque, true, "grass_side");
        // Grass differs on top, side and bottom, so a face given the wrong layer shows up in the
        // comparison with the reference.
        grass.Textures.Top = "grass_top";
        grass.Textures.Bottom = "dirt";
        leaves = kind(VoxelRenderType::Cutout, true, "leaves");
        // The order has to match the constants above: stone at 1, glass at 2 and so on, with
        // nothing at 0 for empty voxels.
        kinds = MeshKindTable::FromKinds(
            {nullptr, &stone, &glass, &flower, &water, &chest, &grass, &leaves}, manifest);
        Voxel lit;
        lit.SetSunLight(LIGHT_MAX);
        input.Voxels.fill(lit);
    }

    // Changes the kind alone, so the voxel's light and flags stay. Coordinates run from -1 to
    // CHUNK_SIZE; the two ends are the shell, which stands for the neighbouring chunks.
    void Put(int x, int y, int z, std::uint16_t kind) { input.At(x, y, z).Kind = kind; }
    // How many one-voxel faces a part covers, however they were merged into quads.
    static std::size_t Faces(const MeshPart& part) { return test::Decode(part).size(); }
    // Meshes the input as it stands now, so a test may change voxels and call it again.
    ChunkMesh Mesh() const { return BuildChunkMesh(input, kinds); }

    AssetManifest manifest;
    VoxelKind stone, glass, flower, water, chest, grass, leaves;
    MeshKindTable kinds;
    ChunkMeshInput input;
};

// Empty when both lists hold the same quads, else how they differ.
std::string Difference(const std::vector<test::QuadKey>& got,
                       const std::vector<test::QuadKey>& want) {
    if (got == want)
        return {};
    std::string text =
        std::to_string(got.size()) + " quads, expected " + std::to_string(want.size());
    // With both ends given, the search stops at the end of the shorter list, so either iterator
    // may be at its end and is checked before it is read.
    const auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
    auto show = [](const test::QuadKey& key) {
        std::string out;
        // A bar opens each of the four vertices, followed by its ten numbers: position, uv, layer,
        // sunlight, torch light, occlusion and shade.
        for (std::size_t i = 0; i < key.size(); ++i)
            out += (i % 10 == 0 ? " | " : " ") + std::to_string(key[i]);
        return out;
    };
    if (g != got.end())
        text += "\nfirst quad not expected (x3600):" + show(*g);
    if (w != want.end())
        text += "\nfirst quad missing (x3600):" + show(*w);
    return text;
}

TEST_F(ChunkMesherTest, HiddenFacesAreCulled) {
    // A cube has six faces, less those hidden: two stones give 12 - 2 = 10. Stone beside glass
    // keeps all 6, as glass does not occlude, while the glass loses the one against the stone and
    // keeps 5. Stone in the shell hides a border face but gets no faces of its own.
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
        // No case touches this corner of the shell, so it still holds lit air to reset the rest
        // with.
        input.Voxels.fill(input.At(-1, -1, -1));
        for (const auto& v : c.Voxels)
            Put(v[0], v[1], v[2], static_cast<std::uint16_t>(v[3]));
        const ChunkMesh mesh = Mesh();
        EXPECT_EQ(Faces(mesh.Opaque), c.Opaque) << c.Name;
        EXPECT_EQ(Faces(mesh.Cutout), c.Cutout) << c.Name;
        // Also clears the last case's voxels, which would otherwise show up in the checks after
        // the loop.
        for (auto& v : input.Voxels)
            v.Kind = EMPTY_VOXEL_KIND;
    }
    Put(4, 4, 4, STONE);
    input.At(4, 4, 4).Flags |= VOXEL_FLAG_HIDDEN;
    EXPECT_TRUE(Mesh().IsEmpty());
    // Nor does a hidden shell voxel at either end of a row hide the border face next to it.
    for (const int shell : {-1, CHUNK_SIZE}) {
        // The border voxel next to the shell voxel: 0 beside -1, 15 beside 16.
        const int x = shell < 0 ? 0 : CHUNK_SIZE - 1;
        Put(x, 4, 4, STONE);
        Put(shell, 4, 4, STONE);
        input.At(shell, 4, 4).Flags |= VOXEL_FLAG_HIDDEN;
        // The six are the border stone's own: the stone left at (4, 4, 4) is still hidden, and
        // shell voxels are not meshed.
        EXPECT_EQ(Faces(Mesh().Opaque), 6u) << "hidden shell voxel at x " << shell;
        Put(x, 4, 4, EMPTY_VOXEL_KIND);
        Put(shell, 4, 4, EMPTY_VOXEL_KIND);
    }
}

TEST_F(ChunkMesherTest, EvenlyShadedFacesInOnePlaneShareOneQuad) {
    auto make = [](std::uint16_t kind, int sun) {
        Voxel v;
        v.Kind = kind;
        v.SetSunLight(sun);
        return v;
    };
    // Every case fills the chunk and its shell, so no border face shows unless it says so.
    const struct {
        const char* Name;
        std::function<Voxel(int x, int y, int z)> Fill;
        // Expected quads after merging, unlike the culling test, which counts one-voxel faces.
        std::size_t Opaque, Cutout, Water;
    } cases[] = {
        {"a sunlit floor: its top and its bottom",
         [&](int, int y, int) { return make(y == 4 ? STONE : EMPTY_VOXEL_KIND, 15); }, 2, 0, 0},
        {"a floor half in shade: the two rows at the shadow's edge are a strip each along it",
         [&](int, int y, int z) {
             // Corners between z 7 and z 8 average two cells of 15 and two of 6 to 10.5, so both
             // of those rows fade across z but are even along x. With the lit part, the shaded
             // part and the bottom that makes five.
             return make(y == 4 ? STONE : EMPTY_VOXEL_KIND, y > 4 && z >= 8 ? 6 : 15);
         },
         1 + 1 + 1 + 1 + 1, 0, 0},
        {"light changing along z and not along x: the floor's top is a strip per z",
         [&](int, int y, int z) {
             // Light rises by one every second z, so rows z 1 and 2 run from 4 to 4.5 and from 4.5
             // to 5. No two neighbouring rows have the same corners and none can be joined. The
             // one extra quad is the evenly lit bottom.
             return make(y == 4 ? STONE : EMPTY_VOXEL_KIND,
                         y > 4 ? 4 + std::clamp(z, 0, 15) / 2 : 15);
         },
         CHUNK_SIZE + 1, 0, 0},
        // The floor's top: open ground on either side, and along each foot a strip with the
        // face at either end of it apart (past the wall's end its shade changes along the
        // wall); its bottom; the wall's sides: the row at its foot and the one above; its top;
        // and its two ends, a face per voxel since their shade differs from one to the next.
        {"a wall across a sunlit floor: the shade along its feet merges along it",
         [&](int x, int y, int z) {
             const bool wall = z == 8 && (y == 5 || y == 6) && x >= 0 && x < CHUNK_SIZE;
             return make(y == 4 || wall ? STONE : EMPTY_VOXEL_KIND, 15);
         },
         (1 + 3 + 3 + 1) + 1 + 2 * 2 + 1 + 2 * 2, 0, 0},
        {"grass and stone in a checkerboard keep their own tiles",
         [&](int x, int y, int z) {
             // Neighbours differ both above, grass_top beside stone, and below, dirt beside stone,
             // so nothing merges on either side.
             return make(y != 4 ? EMPTY_VOXEL_KIND : (x + z) & 1 ? GRASS : STONE, 15);
         },
         2 * CHUNK_SIZE * CHUNK_SIZE, 0, 0},
        {"a bar of glass is one box",
         [&](int x, int y, int z) {
             // The bar stops at the chunk's border and the shell is air, so its two ends show
             // beside the four long sides.
             return make(y == 4 && z == 4 && x >= 0 && x < CHUNK_SIZE ? GLASS : EMPTY_VOXEL_KIND,
                         15);
         },
         0, 6, 0},
        {"plants stay crossed quads",
         [&](int x, int y, int z) {
             return make(y == 4 && z == 4 && x >= 0 && x < CHUNK_SIZE ? FLOWER : EMPTY_VOXEL_KIND,
                         15);
         },
         0, 2 * CHUNK_SIZE, 0},
        {"a full sea shows one surface",
         [&](int, int y, int) { return make(y <= 3 ? WATER : EMPTY_VOXEL_KIND, 15); }, 0, 0, 1},
        {"a lowered sea keeps every tilted voxel top",
         [&](int, int y, int) {
             Voxel v = make(y <= 3 ? WATER : EMPTY_VOXEL_KIND, 15);
             // Only the surface layer is lowered, to 3 + 8/15. Its sides meet water and stay
             // hidden, which leaves the tops, one quad for each of the 256 columns.
             if (y == 3)
                 v.SetWaterLevel(8);
             return v;
         },
         0, 0, CHUNK_SIZE * CHUNK_SIZE},
    };
    for (const auto& c : cases) {
        // Overwrites the shell too, so nothing of the previous case remains.
        for (int y = -1; y <= CHUNK_SIZE; ++y)
            for (int z = -1; z <= CHUNK_SIZE; ++z)
                for (int x = -1; x <= CHUNK_SIZE; ++x)
                    input.At(x, y, z) = c.Fill(x, y, z);
        const ChunkMesh mesh = Mesh();
        EXPECT_EQ(mesh.Opaque.QuadCount(), c.Opaque) << c.Name;
        EXPECT_EQ(mesh.Cutout.QuadCount(), c.Cutout) << c.Name;
        EXPECT_EQ(mesh.Water.QuadCount(), c.Water) << c.Name;
        // Merging must not upset the order of the faces within a part, on which grouping them by
        // direction depends.
        for (const MeshPart* part : {&mesh.Opaque, &mesh.Cutout, &mesh.Water})
            EXPECT_TRUE(ChunkFaceGroups::Of(*part).IsGrouped) << c.Name << ": not in face order";
        // Merged or not, the faces are the ones a voxel-by-voxel reading gives.
        const test::RefMesh want = test::ReferenceMesh(input, kinds);
        EXPECT_EQ(Difference(test::Keys(test::Decode(mesh.Opaque)), test::Keys(want.Opaque)), "")
            << c.Name;
        EXPECT_EQ(Difference(test::Keys(test::Decode(mesh.Cutout)), test::Keys(want.Cutout)), "")
            << c.Name;
        EXPECT_EQ(Difference(test::Keys(test::Decode(mesh.Water)), test::Keys(want.Water)), "")
            << c.Name;
    }
}

TEST_F(ChunkMesherTest, FacesWindCounterClockwiseSeenFromOutside) {
    Put(4, 4, 4, STONE);
    const ChunkMesh mesh = Mesh();
    ASSERT_EQ(mesh.Opaque.QuadCount(), 6u);
    // The middle of the voxel that spans 4 to 5 on each axis, from which outward is measured.
    const Vec3 centre(4.5f, 4.5f, 4.5f);
    const std::vector<ChunkVertex>& v = mesh.Opaque.Vertices;
    for (std::size_t q = 0; q < mesh.Opaque.QuadCount(); ++q) {
        // QUAD_TRIANGLES lists two triangles as offsets into a quad's four vertices; both are
        // tested, as one alone could be turned round.
        for (std::size_t t = 0; t < 6; t += 3) {
            const Vec3 a = v[q * 4 + QUAD_TRIANGLES[t]].Position();
            const Vec3 b = v[q * 4 + QUAD_TRIANGLES[t + 1]].Position();
            const Vec3 c = v[q * 4 + QUAD_TRIANGLES[t + 2]].Position();
            const Vec3 outward = (a + b + c) / 3.0f - centre;
            // In the world's left-handed frame a front face's right-handed cross product points
            // in.
            EXPECT_LT(glm::dot(glm::cross(b - a, c - a), outward), 0.0f)
                << "quad " << q << " triangle " << t / 3;
        }
    }
}

TEST_F(ChunkMesherTest, CornersNextToWallsAreDarkerAndLightComesFromTheFront) {
    // A floor of stone with one wall block: the floor's top next to the wall is occluded.
    for (int x = 0; x < 8; ++x) {
        for (int z = 0; z < 8; ++z)
            Put(x, 0, z, STONE);
    }
    Put(4, 1, 4, STONE);
    // Torch light sits in the open cell beside the wall, above the floor, and so in front of the
    // floor's top face.
    input.At(3, 1, 4).SetTorchLight(12);
    const ChunkMesh mesh = Mesh();
    // The starting values would fail the checks at the end, so a corner that is not found in the
    // mesh cannot pass unnoticed.
    float openAo = 0.0f;
    float wallAo = 1.0f;
    float torch = 0.0f;
    for (const test::RefQuad& quad : test::Decode(mesh.Opaque)) {
        for (const test::RefVertex& v : quad) {
            // The wall's side faces also have corners at height 1, but their shade is below 1, and
            // the wall's own top is at height 2.
            if (v.Position.y != 1.0f || v.Shade != 1.0f)
                continue; // top faces of the floor only
            if (v.Position == Vec3(1.0f, 1.0f, 1.0f))
                openAo = v.Occlusion;
            // Several floor faces share this corner, each with its own occlusion, so the darkest
            // is kept. One blocker beside or diagonal to the face gives 0.82.
            if (v.Position == Vec3(4.0f, 1.0f, 4.0f))
                wallAo = std::min(wallAo, v.Occlusion);
            // Four open cells meet at this corner and one holds torch light 12, so the average is
            // 3 of 15, or 0.2.
            if (v.Position == Vec3(3.0f, 1.0f, 4.0f))
                torch = std::max(torch, v.Torch);
        }
    }
    EXPECT_FLOAT_EQ(openAo, 1.0f);
    EXPECT_LT(wallAo, 1.0f);
    EXPECT_GT(torch, 0.0f);
}

TEST_F(ChunkMesherTest, PlantsCrossAndWaterFillsToItsLevel) {
    Put(2, 2, 2, FLOWER);
    ChunkMesh mesh = Mesh();
    // One quad along each diagonal of the cell; the plants pass draws them from both sides.
    ASSERT_EQ(mesh.Cutout.QuadCount(), 2u);
    // The first edge of each quad. In the plain reading these run along (1, 0, 1) and (-1, 0, 1),
    // whose product is zero.
    const Vec3 along[2] = {mesh.Cutout.Vertices[1].Position() - mesh.Cutout.Vertices[0].Position(),
                           mesh.Cutout.Vertices[5].Position() - mesh.Cutout.Vertices[4].Position()};
    EXPECT_NEAR(std::abs(glm::dot(along[0], along[1])), 0.0f, 1e-5f) << "the two diagonals cross";
    EXPECT_TRUE(mesh.Opaque.IsEmpty());

    Put(2, 2, 2, EMPTY_VOXEL_KIND);
    Put(6, 6, 6, WATER);
    // Level 9 of 15 puts the surface at 6.6. The water stands alone, so its sides and bottom show
    // too.
    input.At(6, 6, 6).SetWaterLevel(9);
    mesh = Mesh();
    ASSERT_EQ(mesh.Water.QuadCount(), 6u);
    float top = 0.0f;
    for (const ChunkVertex& v : mesh.Water.Vertices)
        top = std::max(top, v.Position().y);
    EXPECT_FLOAT_EQ(top, 6.0f + 9.0f / 15.0f);

    // Water under water: no face between them, and the lower one fills up to the upper.
    Put(6, 7, 6, WATER);
    input.At(6, 7, 6).SetWaterLevel(WATER_LEVEL_FULL);
    mesh = Mesh();
    // Two cubes have twelve faces, less the pair between them. One-voxel faces are counted because
    // the stacked sides may be merged.
    EXPECT_EQ(Faces(mesh.Water), 10u);
}

TEST_F(ChunkMesherTest, TheKindTableReadsRenderTypesAndNamesMissingFaces) {
    EXPECT_EQ(kinds.Of(STONE).Shape, MeshShape::Cube);
    EXPECT_TRUE(kinds.Of(STONE).IsOccluding);
    EXPECT_TRUE(kinds.Of(GLASS).IsCutout);
    EXPECT_FALSE(kinds.Of(GLASS).IsOccluding);
    EXPECT_EQ(kinds.Of(FLOWER).Shape, MeshShape::Cross);
    EXPECT_EQ(kinds.Of(WATER).Shape, MeshShape::Water);
    EXPECT_EQ(kinds.Of(CHEST).Shape, MeshShape::None);
    // A number past the end of the table gets an answer with no shape instead of a read out of
    // range.
    EXPECT_EQ(kinds.Of(999).Shape, MeshShape::None);
    EXPECT_EQ(kinds.Of(GLASS).Side, 1);

    // The missing name is used for two of the three faces but must be reported once, and the name
    // that is in the manifest not at all.
    VoxelKind odd = stone;
    odd.Textures = {"marble", "marble", "stone"};
    const MeshKindTable table = MeshKindTable::FromKinds({nullptr, &odd}, manifest);
    EXPECT_EQ(table.MissingFaces(), std::vector<std::string>{"marble"});
}

TEST_F(ChunkMesherTest, AChunkWithoutNeighboursHasAnOpenSunlitShell) {
    auto voxels = std::make_unique<ChunkVoxels>();
    voxels->At(0, 0, 0).Kind = STONE;
    voxels->At(15, 3, 7).Kind = GLASS;
    // The chunk lies away from the origin, with a negative z, while the copy is still addressed by
    // positions within the chunk.
    const WorldChunk chunk({2, 1, -3}, std::move(voxels));
    const ChunkMeshInput copied = ChunkMeshInput::FromChunk(chunk);
    EXPECT_EQ(copied.At(0, 0, 0).Kind, STONE);
    EXPECT_EQ(copied.At(15, 3, 7).Kind, GLASS);
    EXPECT_TRUE(copied.At(-1, 0, 0).IsEmpty());
    EXPECT_EQ(copied.At(16, 16, 16).SunLight(), LIGHT_MAX);
    // The stone sits in the chunk's corner with three faces towards the shell; all six show only
    // if the shell is open there. The glass counts as cut-out and not here.
    EXPECT_EQ(BuildChunkMesh(copied, kinds).Opaque.QuadCount(), 6u);
}

TEST_F(ChunkMesherTest, VariedChunksMeshToTheSameQuadsAsAPlainReading) {
    // Visits the shell as well, in a fixed order, so that the same sequence of rolls always lands
    // on the same voxels.
    auto each = [this](const std::function<void(int, int, int, Voxel&)>& fill) {
        for (int y = -1; y <= CHUNK_SIZE; ++y)
            for (int z = -1; z <= CHUNK_SIZE; ++z)
                for (int x = -1; x <= CHUNK_SIZE; ++x)
                    fill(x, y, z, input.At(x, y, z));
    };
    std::mt19937 rng;
    // Gives 0 to n - 1, for n above zero. The standard fixes the output of mt19937, and a plain
    // remainder keeps the rolls the same on each platform, which its distributions do not promise.
    auto roll = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto make = [](std::uint16_t kind, int sun, int torch) {
        Voxel v;
        v.Kind = kind;
        v.SetSunLight(sun);
        v.SetTorchLight(torch);
        return v;
    };
    const struct {
        const char* Name;
        std::function<void()> Fill;
    } scenes[] = {
        {"every kind scattered, with any light, level, flag and damage",
         [&] {
             // Air is listed twice, so about one voxel in five is empty and inner faces get a
             // chance to show.
             static const std::uint16_t ANY[] = {
                 EMPTY_VOXEL_KIND, EMPTY_VOXEL_KIND, STONE, GRASS, GLASS,
                 LEAVES,           FLOWER,           WATER, CHEST, UNKNOWN};
             each([&](int, int, int, Voxel& v) {
                 v.Kind = ANY[roll(10)];
                 v.Light = static_cast<std::uint8_t>(roll(256));
                 v.Water = static_cast<std::uint8_t>(roll(16));
                 // About one voxel in eight is hidden; the others get a flag value from 0 to 3,
                 // which must not change the faces.
                 v.Flags = static_cast<std::uint8_t>(roll(8) == 0 ? VOXEL_FLAG_HIDDEN : roll(4));
                 v.Damage = static_cast<std::uint8_t>(roll(3));
             });
         }},
        {"terrain: stone under grass, plants, a pond, a canopy and a lit cave",
         [&] {
             // Rolled once per fill, so the ground shifts as a whole from seed to seed.
             const int phase = roll(16);
             each([&](int x, int y, int z, Voxel& v) {
                 // Within the chunk the ground lies at 7 to 11, and 5 lower where x and z are both
                 // above 9. There it can fall below 4, and the gap up to 4 becomes the pond.
                 const int ground = 7 + (x * 3 + z * 2 + phase) % 5 - (x > 9 && z > 9 ? 5 : 0);
                 if (y < ground - 3)
                     v = make(STONE, 0, 0);
                 else if (y <= ground)
                     v = make(GRASS, 0, 0);
                 else if (y <= 4)
                     v = make(WATER, 12, 0);
                 else if (x >= 2 && x <= 6 && z >= 3 && z <= 7 && y >= 12 && y <= 14)
                     v = make(LEAVES, 8, 0);
                 else
                     v = make(y == ground + 1 && roll(6) == 0 ? FLOWER : EMPTY_VOXEL_KIND,
                              y < 12 && x >= 1 && x <= 7 && z >= 2 && z <= 8 ? 9 : 15, 0);
                 // Only the pond's surface gets a level of its own; the water below it is filled
                 // up anyway.
                 if (v.Kind == WATER && y == 4)
                     v.SetWaterLevel(roll(16));
                 // Carved last, so it replaces the stone set above. The ground is at least 7 over
                 // this area, so the cave is closed on top; its torch light falls from 13 at y 1
                 // to 11 at y 3.
                 if (x >= 10 && x <= 13 && y >= 1 && y <= 3 && z >= 1 && z <= 5)
                     v = make(EMPTY_VOXEL_KIND, 0, 14 - y);
             });
         }},
        {"uniform rows, some broken by one record",
         [&] {
             each([&](int, int y, int, Voxel& v) {
                 v = y < 8 ? make(STONE, 0, 0) : make(EMPTY_VOXEL_KIND, 15, 0);
             });
             // Every other row is broken, at each position in turn, the row's ends included.
             for (int n = 0; n < ChunkMeshInput::SIZE * ChunkMeshInput::SIZE; n += 2) {
                 // n numbers the rows along x, shell included; taking 1 off turns the row number
                 // into coordinates that start at -1.
                 const int y = n / ChunkMeshInput::SIZE - 1;
                 const int z = n % ChunkMeshInput::SIZE - 1;
                 // The broken position moves on by about one from row to row and wraps round. The
                 // first row is broken at x -1 or 0, depending on the roll.
                 Voxel& v = input.At((n / 2 + roll(2)) % ChunkMeshInput::SIZE - 1, y, z);
                 switch (roll(6)) {
                 case 0:
                     v.SetSunLight(roll(16));
                     break;
                 case 1:
                     // Damage does not enter the reference mesh, nor does rotation, nor a water
                     // level on a voxel that is not water. Such a break must leave the faces as
                     // they were.
                     v.Damage = 1;
                     break;
                 case 2:
                     v.SetWaterLevel(roll(16));
                     break;
                 case 3:
                     v.Flags = VOXEL_FLAG_HIDDEN;
                     break;
                 case 4:
                     v.SetRotation(1 + roll(3));
                     break;
                 default:
                     v.Kind = v.Kind == STONE ? GLASS : STONE;
                     break;
                 }
             }
         }},
        {"uniform layers, stone and air in turn, each lit its own way",
         [&] {
             each([&](int, int y, int, Voxel& v) {
                 // The masks keep light within 0 to 15 for the shell layer too: at y -1 the torch
                 // light is -7 & 15, which is 9. Glass fills the layers whose y divides by 4,
                 // stone the other even ones.
                 v = (y & 1) ? make(EMPTY_VOXEL_KIND, (y + 5) & 15, (y * 7) & 15)
                             : make(y % 4 ? STONE : GLASS, 0, 0);
             });
         }},
        {"a solid block in open air",
         [&] {
             each([&](int x, int y, int z, Voxel& v) {
                 // The shell is left as air, so the block's outer faces show on each side and take
                 // their light from shell cells with random torch light.
                 const bool inside = x >= 0 && y >= 0 && z >= 0 && x < CHUNK_SIZE &&
                                     y < CHUNK_SIZE && z < CHUNK_SIZE;
                 v = inside ? make(GRASS, 0, 0) : make(EMPTY_VOXEL_KIND, 15, roll(16));
             });
         }},
        {"two cut-out kinds and water in a lattice",
         [&] {
             each([&](int x, int y, int z, Voxel& v) {
                 static const std::uint16_t LATTICE[4] = {GLASS, LEAVES, WATER, EMPTY_VOXEL_KIND};
                 // Adding 8 keeps the index from going negative: the lowest sum, at (-1, -1, -1),
                 // is -6, which becomes 2 and picks water.
                 v = make(LATTICE[(x + 2 * y + 3 * z + 8) % 4], roll(16), roll(16));
                 v.SetWaterLevel(roll(16));
             });
         }},
    };
    for (const auto& scene : scenes) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            // Seeded again for each fill, so the scene and seed named in a failure are enough to
            // build the same voxels, whatever ran before.
            rng.seed(seed);
            scene.Fill();
            const ChunkMesh mesh = Mesh();
            const test::RefMesh want = test::ReferenceMesh(input, kinds);
            const std::string where = std::string(scene.Name) + ", seed " + std::to_string(seed);
            EXPECT_EQ(Difference(test::Keys(test::Decode(mesh.Opaque)), test::Keys(want.Opaque)),
                      "")
                << "opaque: " << where;
            EXPECT_EQ(Difference(test::Keys(test::Decode(mesh.Cutout)), test::Keys(want.Cutout)),
                      "")
                << "cut-out: " << where;
            EXPECT_EQ(Difference(test::Keys(test::Decode(mesh.Water)), test::Keys(want.Water)), "")
                << "water: " << where;
        }
    }
}

// One chunk drawn through the frame into a 64 x 64 target.
class ChunkDrawTest : public test::GlTest {
protected:
    // A skip in the base class does not stop this method by itself, so it has to return before it
    // uses the window. The texture is made last because it needs the context as well.
    void SetUp() override {
        test::GlTest::SetUp();
        if (IsSkipped())
            return;
        std::string error;
        frame = FrameRenderer::Create(window->Dialect(), error);
        ASSERT_TRUE(frame) << error;
        chunks = VoxelChunkRenderer::Create(window->Dialect(), error);
        ASSERT_TRUE(chunks) << error;
        target = RenderTarget::Create(64, 64, error);
        ASSERT_TRUE(target) << error;
        greenFaces = TextureArray::FromStackedBitmap(Bitmap(16, 16, {0, 255, 0, 255}), 16);
    }

    // A sunlit chunk holding one voxel of `kind` at (8, 8, 2), its faces all named `face`,
    // meshed and uploaded; the frame draws it in green under a plain blue sky.
    void UploadOneVoxel(VoxelKind& kind, const std::string& face) {
        AssetManifest manifest;
        manifest.Faces = {face};
        kind.Textures = {face, face, face};
        // The single kind sits at index 1, the number the voxel is given below, and its one face
        // name becomes layer 0.
        const MeshKindTable kinds = MeshKindTable::FromKinds({nullptr, &kind}, manifest);
        ChunkMeshInput input;
        Voxel lit;
        lit.SetSunLight(LIGHT_MAX);
        input.Voxels.fill(lit);
        input.At(8, 8, 2).Kind = 1;
        chunks->Upload({0, 0, 0}, BuildChunkMesh(input, kinds));
        // Passes a plain pointer; the fixture goes on owning the chunk renderer.
        frame->SetChunkRenderer(chunks.get());
        // A sky of pure blue with a black sun leaves green to the block, so one pixel tells which
        // of the two was drawn.
        sky.Top = sky.Horizon = sky.Fog = {0.0f, 0.0f, 1.0f, 1.0f};
        sky.Sun = {0.0f, 0.0f, 0.0f, 1.0f};
    }

    std::unique_ptr<FrameRenderer> frame;
    std::unique_ptr<VoxelChunkRenderer> chunks;
    std::unique_ptr<RenderTarget> target;
    TextureArray greenFaces; // made in SetUp, once there is a context
    SkySettings sky;
};

TEST_F(ChunkDrawTest, AStoneBlockInFrontOfTheCameraCoversTheMiddleOfThePicture) {
    VoxelKind stone;
    UploadOneVoxel(stone, "stone");
    EXPECT_EQ(chunks->ChunkCount(), 1u);

    Camera camera;
    // The block's near face is at z 2, so it is 5.5 away, and the default yaw looks along +z
    // straight at its middle.
    camera.Position = {8.5f, 8.5f, -3.5f}; // outside the chunk, so turning away culls it
    target->Bind();
    frame->DrawWorld(camera, sky, greenFaces, {64, 64});
    const Bitmap picture = target->ReadPixels();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The thresholds leave room for shading: a sunlit -z face has shade 0.86, which brings 255
    // down to about 219.
    EXPECT_GT(picture.At(32, 32).g, 150) << "the block's green face is not in the middle";
    EXPECT_LT(picture.At(32, 32).b, 60);
    EXPECT_GT(picture.At(1, 1).b, 200) << "the sky is not around it";
    EXPECT_EQ(chunks->DrawnChunks(), 1);

    // Turned away, the chunk is culled and only sky remains.
    camera.Yaw = 180.0f;
    // Drawn again without a new upload, so the chunk is still there and it is the frustum test
    // that drops it.
    frame->DrawWorld(camera, sky, greenFaces, {64, 64});
    EXPECT_GT(target->ReadPixels().At(32, 32).b, 200);
    EXPECT_EQ(chunks->DrawnChunks(), 0);
    chunks->Remove({0, 0, 0});
    EXPECT_EQ(chunks->ChunkCount(), 0u);
}

TEST_F(ChunkDrawTest, APlantShowsFromBothEndsOfItsDiagonals) {
    VoxelKind grass;
    grass.RenderType = VoxelRenderType::Cutout;
    grass.IsSolid = false; // a cut-out kind one walks through: two crossed quads
    UploadOneVoxel(grass, "grass");
    // Looking along one diagonal it is seen edge on, so only the other one shows, once from its
    // front and once from its back.
    const Vec3 middle(8.5f, 8.5f, 2.5f);
    // 45 and 225 look along one diagonal from its two ends, 135 and 315 along the other, so each
    // quad is seen from both of its sides.
    for (const float yaw : {45.0f, 225.0f, 135.0f, 315.0f}) {
        SCOPED_TRACE(yaw);
        const float r = glm::radians(yaw);
        // Follows the camera's own yaw, where 0 looks along +z and 90 along +x, so that stepping
        // back along it keeps the plant in the middle.
        const Vec3 forward(std::sin(r), 0.0f, std::cos(r));
        Camera camera;
        camera.Position = middle - forward * 4.0f;
        camera.Yaw = yaw;
        target->Bind();
        frame->DrawWorld(camera, sky, greenFaces, {64, 64});
        const Bitmap picture = target->ReadPixels();
        // A little off the middle, where the edge-on quad is not.
        EXPECT_GT(picture.At(36, 32).g, 150) << "the plant is missing from this side";
        EXPECT_LT(picture.At(36, 32).b, 60);
    }
}

TEST_F(ChunkDrawTest, AMergedWallRepeatsItsTileOncePerVoxel) {
    // A tile red on its left half and green on its right, on a sunlit wall one quad wide.
    Bitmap tile(16, 16, {255, 0, 0, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            tile.At(x, y) = {0, 255, 0, 255};
    const TextureArray faces = TextureArray::FromStackedBitmap(tile, 16);
    VoxelKind stone;
    AssetManifest manifest;
    manifest.Faces = {"halves"};
    stone.Textures = {"halves", "halves", "halves"};
    const MeshKindTable kinds = MeshKindTable::FromKinds({nullptr, &stone}, manifest);
    ChunkMeshInput input;
    Voxel lit;
    lit.SetSunLight(LIGHT_MAX);
    input.Voxels.fill(lit);
    // A wall one voxel thick that fills the chunk in x and y. Its light is even, so the two large
    // faces and the four narrow edges each merge into one quad.
    for (int y = 0; y < CHUNK_SIZE; ++y)
        for (int x = 0; x < CHUNK_SIZE; ++x)
            input.At(x, y, 2).Kind = 1;
    const ChunkMesh mesh = BuildChunkMesh(input, kinds);
    ASSERT_EQ(mesh.Opaque.QuadCount(), 6u) << "the wall is not one quad a side";
    chunks->Upload({0, 0, 0}, mesh);
    frame->SetChunkRenderer(chunks.get());

    Camera camera;
    camera.Position = {8.0f, 8.5f, -1.5f}; // 3.5 in front of the wall's -z face
    target->Bind();
    frame->DrawWorld(camera, SkySettings{}, faces, {64, 64});
    const Bitmap picture = target->ReadPixels();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Stretched over the whole quad the tile would change colour once across the picture.
    int changes = 0;
    // Compares red with green instead of using fixed values, so that shading, which dims both
    // alike, does not matter.
    bool wasGreen = picture.At(0, 32).g > picture.At(0, 32).r;
    for (int x = 1; x < 64; ++x) {
        const bool green = picture.At(x, 32).g > picture.At(x, 32).r;
        // A repeated tile changes colour twice per voxel, in its middle and at its border, so five
        // changes take more than two voxels in view.
        changes += green != wasGreen ? 1 : 0;
        wasGreen = green;
    }
    EXPECT_GE(changes, 5) << "the tile does not repeat along the wall";
}

// The faces of a part one voxel to a quad again, as they were before merging.
MeshPart Unmerged(const MeshPart& part) {
    // Works on the packed words and not on decoded values, so the vertices it makes differ from
    // the mesher's in their position bits alone.
    MeshPart out;
    for (std::size_t q = 0; q < part.QuadCount(); ++q) {
        const ChunkVertex* v = &part.Vertices[q * 4];
        const int face = static_cast<int>(v->Face());
        if (face >= 6) {
            out.Vertices.insert(out.Vertices.end(), v, v + 4);
            continue;
        }
        // Corner-word shifts of the plane's lane and row axes.
        const int laneShift = face < 2 ? 10 : 0;
        const int rowShift = face == 2 || face == 3 ? 10 : 5;
        // Five bits, because corners lie on voxel borders and run from 0 to 16, one more than four
        // bits can hold.
        auto field = [](std::uint32_t corner, int shift) {
            return static_cast<int>((corner >> shift) & 31u);
        };
        // Start at the opposite ends of what a field can hold, so the first corner replaces them.
        int lane0 = 31, row0 = 31, lane1 = 0, row1 = 0;
        for (int k = 0; k < 4; ++k) {
            lane0 = std::min(lane0, field(v[k].Corner, laneShift));
            lane1 = std::max(lane1, field(v[k].Corner, laneShift));
            row0 = std::min(row0, field(v[k].Corner, rowShift));
            row1 = std::max(row1, field(v[k].Corner, rowShift));
        }
        // The upper ends are borders and not voxels, so they are left out. A quad one voxel in
        // size goes round once and comes out as it was.
        for (int row = row0; row < row1; ++row) {
            for (int lane = lane0; lane < lane1; ++lane) {
                for (int k = 0; k < 4; ++k) {
                    const std::uint32_t c = v[k].Corner;
                    // Keeps each corner on its own side of the smaller face: for lanes 2 to 5, the
                    // face at lane 3 gets 3 for near corners and 4 for far ones.
                    const auto far = [&](int shift, int low) {
                        return field(c, shift) > low ? 1u : 0u;
                    };
                    // Clears the two fields before writing them; the remaining bits, among them
                    // the position across the plane, are kept.
                    const std::uint32_t placed =
                        (c & ~(31u << laneShift) & ~(31u << rowShift)) |
                        (static_cast<std::uint32_t>(lane) + far(laneShift, lane0)) << laneShift |
                        (static_cast<std::uint32_t>(row) + far(rowShift, row0)) << rowShift;
                    out.Vertices.emplace_back(placed, v[k].Surface);
                }
            }
        }
    }
    return out;
}

TEST_F(ChunkDrawTest, MergedFacesDrawTheSamePictureAsOneQuadPerFace) {
    // Texels of two colours in a pattern, so a tile placed wrongly shows.
    Bitmap tile(16, 16);
    // Steps of 3 across and 5 down do not divide 16 evenly, so a tile that is shifted, mirrored or
    // turned does not look the same.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tile.At(x, y) =
                ((x / 3 + y / 5) & 1) ? Rgba8{230, 180, 40, 255} : Rgba8{40, 90, 200, 255};
    const TextureArray faces = TextureArray::FromStackedBitmap(tile, 16);
    VoxelKind stone;
    AssetManifest manifest;
    manifest.Faces = {"pattern"};
    stone.Textures = {"pattern", "pattern", "pattern"};
    const MeshKindTable kinds = MeshKindTable::FromKinds({nullptr, &stone}, manifest);
    // Terraces, a pit and a shaded corner: open ground merges, the edges and the shade do not.
    ChunkMeshInput input;
    for (int y = -1; y <= CHUNK_SIZE; ++y)
        for (int z = -1; z <= CHUNK_SIZE; ++z)
            for (int x = -1; x <= CHUNK_SIZE; ++x) {
                // Four terraces rise from 3 to 6 along x, and a pit drops 2 below them in one
                // corner. Clamping x carries the terraces on into the shell, so no wall appears at
                // the chunk's border.
                const int ground = 3 + std::clamp(x, 0, 15) / 4 - (x > 9 && z > 9 ? 2 : 0);
                Voxel& v = input.At(x, y, z);
                v.Kind = y <= ground ? 1 : 0;
                v.SetSunLight(y <= ground ? 0 : x < 5 && z > 11 ? 7 : 15);
            }
    const ChunkMesh merged = BuildChunkMesh(input, kinds);
    ChunkMesh single;
    // The one kind is opaque, so the other two parts have nothing to copy.
    single.Opaque = Unmerged(merged.Opaque);
    // Without a good deal of merging the two pictures would come from nearly the same mesh and
    // their equality would show little.
    ASSERT_LT(merged.Opaque.QuadCount() * 2, single.Opaque.QuadCount()) << "little was merged";
    EXPECT_EQ(Difference(test::Keys(test::Decode(merged.Opaque)),
                         test::Keys(test::ReferenceMesh(input, kinds).Opaque)),
              "");
    frame->SetChunkRenderer(chunks.get());

    Camera camera;
    camera.Position = {8.0f, 15.0f, -5.0f};
    camera.Pitch = 35.0f;
    camera.Aspect = 1.0f;
    const SkySettings daylight;
    std::vector<Bitmap> pictures;
    // The cast gives both pointers one type, which a braced list needs in a range loop: merged is
    // const and single is not.
    for (const ChunkMesh* mesh : {&merged, static_cast<const ChunkMesh*>(&single)}) {
        // Both meshes go to the same chunk position and are drawn with the same camera, so
        // differing pixels can come only from how the faces were cut.
        chunks->Upload({0, 0, 0}, *mesh);
        target->Bind();
        frame->DrawWorld(camera, daylight, faces, {64, 64});
        pictures.push_back(target->ReadPixels());
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    int different = 0, terrain = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Rgba8 a = pictures[0].At(x, y), b = pictures[1].At(x, y);
            different += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
            terrain += a.r > 100 ? 1 : 0; // the pattern's yellow, never the sky
        }
    // Guards against two pictures that agree because both show nothing but sky; 200 is about a
    // twentieth of the 4096 pixels.
    EXPECT_GT(terrain, 200) << "the chunk is not in the picture";
    EXPECT_EQ(different, 0);
}

TEST_F(ChunkDrawTest, TheShaderLightsAFaceAsItsVerticesSay) {
    VoxelKind stone;
    AssetManifest manifest;
    manifest.Faces = {"white"};
    stone.Textures = {"white", "white", "white"};
    const MeshKindTable kinds = MeshKindTable::FromKinds({nullptr, &stone}, manifest);
    // White texels let the red channel carry the light itself: the pixel is 255 times light,
    // occlusion and shade.
    const TextureArray faces =
        TextureArray::FromStackedBitmap(Bitmap(16, 16, {255, 255, 255, 255}), 16);
    frame->SetChunkRenderer(chunks.get());
    const SkySettings daylight; // full daylight, minimum light 0.08, fog far beyond the block
    Camera camera;
    camera.Position = {8.5f, 8.5f, -3.5f}; // looking at the middle of the block's -z face

    // The voxels in front of the face (z = 1) all get `sun` and `torch`; `plane` marks with X
    // the ones of the 3 x 3 around the middle that are stone (rows from y = 7 up, x from 7),
    // the middle always left open to look through. The face's shade is 0.86.
    const struct {
        const char* Name;
        int Sun, Torch;
        const char* Plane;
        // With stone on the diagonals each corner averages three cells of 12, which is 0.8, at
        // occlusion 0.82. With the shade that comes to about 144. Walled in, it is 1.0 * 0.45, or
        // about 99.
        float Light; // expected sunlight or torch light, times occlusion
    } cases[] = {
        {"open, sunlight 9", 9, 0, "... ... ...", 9.0f / 15.0f},
        {"open, dark but for torch light 12", 0, 12, "... ... ...", 12.0f / 15.0f},
        {"open and unlit: the minimum light", 0, 0, "... ... ...", 0.08f},
        {"stone on the diagonals: three samples, one level darker", 12, 0, "X.X ... X.X",
         12.0f / 15.0f * 0.82f},
        {"walled in: the front voxel's light alone, fully occluded", 15, 0, "XXX X.X XXX", 0.45f},
    };
    for (const auto& c : cases) {
        // A new input for each case, so stone placed for one pattern does not stay for the next.
        ChunkMeshInput input;
        Voxel air;
        air.SetSunLight(c.Sun);
        air.SetTorchLight(c.Torch);
        input.Voxels.fill(air);
        input.At(8, 8, 2).Kind = 1;
        // Each row takes four characters, three cells and a space: the cell at x 7, y 8 is
        // character 4. The patterns are symmetric, so the face's four corners are equal and the
        // middle pixel shows their value without blending.
        for (int y = 7; y <= 9; ++y)
            for (int x = 7; x <= 9; ++x)
                input.At(x, y, 1).Kind = c.Plane[(y - 7) * 4 + (x - 7)] == 'X' ? 1 : 0;
        chunks->Upload({0, 0, 0}, BuildChunkMesh(input, kinds));
        target->Bind();
        frame->DrawWorld(camera, daylight, faces, {64, 64});
        const Rgba8 middle = target->ReadPixels().At(32, 32);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.Name;
        // Three steps out of 255 absorb rounding in the packed light and in the target, yet are
        // far less than the gap between two occlusion levels in these cases.
        EXPECT_NEAR(middle.r, 255.0f * c.Light * 0.86f, 3.0f) << c.Name;
    }
}

} // namespace
} // namespace hm
