// Which faces of a chunk see each other through its voxels, and the walk that stops at chunks
// closed between the faces it would cross: walls hide what is behind them, tunnels do not, and
// every chunk is listed at most once. Within a chunk, quads grouped by face keep their corners,
// and only groups that can face the camera are picked.
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/asset_manifest.h"
#include "platform/render/camera.h"
#include "platform/render/chunk_face_groups.h"
#include "platform/render/chunk_face_links.h"
#include "platform/render/chunk_mesh.h"
#include "platform/render/chunk_occlusion.h"
#include "platform/voxel/catalogue/voxel_kind.h"

namespace hm {
namespace {

// The first two fixtures test how a chunk's voxels decide which of its faces see each other, and
// how a walk from the camera uses those links to list visible chunks. Links come from a meshing
// input, which Fill and small boxes shape case by case, or are set by hand on a ChunkOcclusion
// that keeps them between walks. The last tests work on one mesh part: its quads are sorted by
// face, then a camera position picks the face groups worth drawing. They tag every vertex, so a
// quad can be followed through the sort.
constexpr std::uint16_t STONE = 1;
constexpr std::uint16_t GLASS = 2;

using Face = ChunkFace;

class ChunkFaceLinksTest : public ::testing::Test {
protected:
    // The place of a kind in the list is its id: null at 0, then stone and glass at 1 and 2,
    // matching STONE and GLASS. Changing the list means changing those constants too. Glass is
    // solid but Cutout, which separates being solid from blocking the view.
    ChunkFaceLinksTest() {
        manifest.Faces = {"stone", "glass"};
        stone.RenderType = VoxelRenderType::Opaque;
        stone.IsSolid = true;
        stone.Textures = {"stone", "stone", "stone"};
        glass.RenderType = VoxelRenderType::Cutout;
        glass.IsSolid = true;
        glass.Textures = {"glass", "glass", "glass"};
        kinds = MeshKindTable::FromKinds({nullptr, &stone, &glass}, manifest);
    }

    // Assigns a whole Voxel instead of only its Kind, so flags such as VOXEL_FLAG_HIDDEN left by
    // an earlier case are wiped. It covers 0 to CHUNK_SIZE - 1 on each axis and leaves the rim
    // alone.
    void Fill(std::uint16_t kind) {
        for (int y = 0; y < CHUNK_SIZE; ++y)
            for (int z = 0; z < CHUNK_SIZE; ++z)
                for (int x = 0; x < CHUNK_SIZE; ++x)
                    input.At(x, y, z) = Voxel{kind};
    }

    AssetManifest manifest;
    VoxelKind stone, glass;
    MeshKindTable kinds;
    ChunkMeshInput input;
};

// Lists each linked pair once, the lower face number first, and checks on the way that a link
// reads the same in both directions.
std::set<std::pair<int, int>> LinkedPairs(ChunkFaceLinks links) {
    std::set<std::pair<int, int>> pairs;
    for (int a = 0; a < CHUNK_FACE_COUNT; ++a)
        for (int b = a + 1; b < CHUNK_FACE_COUNT; ++b) {
            EXPECT_EQ(links.IsLinked(Face(a), Face(b)), links.IsLinked(Face(b), Face(a)));
            if (links.IsLinked(Face(a), Face(b)))
                pairs.insert({a, b});
        }
    return pairs;
}

// Puts the lower face first, as LinkedPairs does; a pair written the other way round would never
// match in the set comparison.
std::pair<int, int> P(Face a, Face b) {
    return {std::min(int(a), int(b)), std::max(int(a), int(b))};
}

TEST_F(ChunkFaceLinksTest, OpenRegionsLinkTheFacesTheyTouch) {
    // Passing {-1, -1} removes nothing, since no face has a negative number, so it yields the set
    // of all pairs.
    const auto everyPairBut = [](std::pair<int, int> missing) {
        std::set<std::pair<int, int>> pairs;
        for (int a = 0; a < CHUNK_FACE_COUNT; ++a)
            for (int b = a + 1; b < CHUNK_FACE_COUNT; ++b)
                if (std::make_pair(a, b) != missing)
                    pairs.insert({a, b});
        return pairs;
    };
    // Each case starts from a chunk filled with `base`, then sets `kind` over a box.
    struct Box {
        int x0, y0, z0, x1, y1, z1; // inclusive
        std::uint16_t Kind;
        std::uint8_t Flags;
    };
    const struct {
        const char* Name;
        std::uint16_t Base;
        std::vector<Box> Boxes;
        std::set<std::pair<int, int>> Linked;
    } cases[] = {
        {"open air", EMPTY_VOXEL_KIND, {}, everyPairBut({-1, -1})},
        {"solid rock", STONE, {}, {}},
        {"a sealed cave inside rock", STONE, {{4, 4, 4, 10, 10, 10, EMPTY_VOXEL_KIND, 0}}, {}},
        {"a tunnel along z",
         STONE,
         {{7, 7, 0, 8, 8, 15, EMPTY_VOXEL_KIND, 0}},
         {P(Face::NegZ, Face::PosZ)}},
        {"one open corner voxel touches three faces",
         STONE,
         {{0, 0, 0, 0, 0, 0, EMPTY_VOXEL_KIND, 0}},
         {P(Face::NegX, Face::NegY), P(Face::NegX, Face::NegZ), P(Face::NegY, Face::NegZ)}},
        {"a full wall across x parts the two sides",
         EMPTY_VOXEL_KIND,
         {{8, 0, 0, 8, 15, 15, STONE, 0}},
         everyPairBut(P(Face::NegX, Face::PosX))},
        {"a glass pane in the wall lets the view through",
         EMPTY_VOXEL_KIND,
         {{8, 0, 0, 8, 15, 15, STONE, 0}, {8, 5, 5, 8, 5, 5, GLASS, 0}},
         everyPairBut({-1, -1})},
        {"a hidden stone in the wall lets the view through",
         EMPTY_VOXEL_KIND,
         {{8, 0, 0, 8, 15, 15, STONE, 0}, {8, 5, 5, 8, 5, 5, STONE, VOXEL_FLAG_HIDDEN}},
         everyPairBut({-1, -1})},
    };
    for (const auto& c : cases) {
        Fill(c.Base);
        // Boxes are applied in order and later ones overwrite earlier ones. The pane cases rely on
        // this: the wall fills x = 8 first, then the single voxel (8, 5, 5) is replaced in it.
        for (const Box& b : c.Boxes)
            for (int y = b.y0; y <= b.y1; ++y)
                for (int z = b.z0; z <= b.z1; ++z)
                    for (int x = b.x0; x <= b.x1; ++x) {
                        input.At(x, y, z).Kind = b.Kind;
                        input.At(x, y, z).Flags = b.Flags;
                    }
        EXPECT_EQ(LinkedPairs(ChunkFaceLinks::Of(input, kinds)), c.Linked) << c.Name;
    }
    // The rim belongs to the neighbours: rock all round an open chunk changes nothing.
    Fill(EMPTY_VOXEL_KIND);
    // The chunk's own voxels run from 0 to 15, so -1 and 16 are one step outside it on either side
    // along x.
    input.At(-1, 5, 5).Kind = STONE;
    input.At(16, 5, 5).Kind = STONE;
    EXPECT_TRUE(ChunkFaceLinks::Of(input, kinds).IsAll());
}

// A camera in chunk (0, 5, 0) looking along +z, the fog ending 100 voxels away.
class ChunkOcclusionTest : public ::testing::Test {
protected:
    // The planes carry only the camera's rotation, so the eye is handed over separately and
    // camera.Position stays unset. Each call fills a new list, while the links in `occlusion`
    // carry over from one call to the next.
    std::vector<ChunkCoord> Walk(const DVec3& eye, float yaw = 0.0f) {
        Camera camera;
        camera.Yaw = yaw;
        camera.FieldOfView = 70.0f;
        camera.Far = 200.0f;
        std::vector<ChunkCoord> visible;
        occlusion.Walk(eye, FrustumPlanesOf(camera.RotationOnlyViewProjection()), 100.0f, visible);
        return visible;
    }
    static bool Has(const std::vector<ChunkCoord>& list, const ChunkCoord& c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    }
    // A wall of chunks across the view at z = 2, every row of the world, x from -8 to 8.
    void Wall(ChunkFaceLinks links) {
        // Covering every row leaves no way over or under the wall. Sideways it spans x from -128
        // to 144 in voxels, 136 to each side of the eye at x = 8, which is further than the fog at
        // 100.
        for (int y = 0; y < WORLD_HEIGHT_CHUNKS; ++y)
            for (int x = -8; x <= 8; ++x)
                occlusion.SetLinks({x, y, 2}, links);
    }

    // The middle of chunk (0, 5, 0): 88 / 16 is 5.5, so row 5, and 8 is half a chunk in x and z.
    const DVec3 eye{8.0, 88.0, 8.0};
    ChunkOcclusion occlusion;
};

ChunkFaceLinks Linking(Face a, Face b) {
    ChunkFaceLinks links = ChunkFaceLinks::None();
    links.Link(a, b);
    return links;
}

TEST_F(ChunkOcclusionTest, ClosedChunksHideWhatLiesBehindThem) {
    const ChunkCoord ahead{0, 5, 1}, wall{0, 5, 2}, behindWall{0, 5, 3};
    const struct {
        const char* Name;
        ChunkFaceLinks WallLinks;   // of every wall chunk
        ChunkFaceLinks CentreLinks; // of the wall chunk straight ahead
        bool IsBehindSeen;
    } cases[] = {
        {"no wall", ChunkFaceLinks::All(), ChunkFaceLinks::All(), true},
        {"a closed wall", ChunkFaceLinks::None(), ChunkFaceLinks::None(), false},
        {"a tunnel straight through", ChunkFaceLinks::None(), Linking(Face::NegZ, Face::PosZ),
         true},
        {"a passage that only runs sideways", ChunkFaceLinks::None(),
         Linking(Face::NegX, Face::PosX), false},
    };
    for (const auto& c : cases) {
        // Links outlast a walk, so the previous case's wall has to go before the next one is
        // built.
        occlusion.Clear();
        Wall(c.WallLinks);
        // Must follow Wall, which also writes chunk (0, 5, 2) and would overwrite the centre's own
        // links.
        occlusion.SetLinks(wall, c.CentreLinks);
        const std::vector<ChunkCoord> visible = Walk(eye);
        EXPECT_TRUE(Has(visible, ahead)) << c.Name;
        // A closed chunk can still be entered and is listed; its links only decide through which
        // faces the walk may leave it.
        EXPECT_TRUE(Has(visible, wall)) << c.Name << ": the wall itself is seen";
        EXPECT_EQ(Has(visible, behindWall), c.IsBehindSeen) << c.Name;
        EXPECT_FALSE(Has(visible, ChunkCoord{0, 5, -3})) << c.Name << ": behind the camera";
        // Chunk 8 begins at z = 128, which is 120 voxels from the eye and so past the fog at 100.
        EXPECT_FALSE(Has(visible, ChunkCoord{0, 5, 8})) << c.Name << ": beyond the fog";
    }
}

TEST_F(ChunkOcclusionTest, EachChunkIsListedOnceAndOnlyInTheWorldsRows) {
    // Open air reaches many chunks through several faces each; from above the world the walk
    // starts in the top row.
    for (const DVec3& from : {eye, DVec3{8.0, 300.0, 8.0}, DVec3{-40.5, 3.0, 1000.25}}) {
        for (const float yaw : {0.0f, 90.0f, 225.0f}) {
            const std::vector<ChunkCoord> visible = Walk(from, yaw);
            std::set<std::tuple<int, int, int>> seen;
            for (const ChunkCoord& c : visible) {
                EXPECT_TRUE(seen.insert({c.x, c.y, c.z}).second)
                    << "listed twice: " << c.x << " " << c.y << " " << c.z;
                EXPECT_TRUE(IsChunkYInWorld(c.y));
            }
            // Without a lower bound, an empty list would pass both checks in the loop above.
            EXPECT_GT(visible.size(), 20u) << "from y " << from.y << ", yaw " << yaw;
        }
    }
}

TEST_F(ChunkOcclusionTest, TheCamerasOwnChunkNeverBlocksTheView) {
    // Standing inside rock (a dug-out pocket the links do not see), the view still leaves it.
    occlusion.SetLinks(ChunkOfPosition(eye), ChunkFaceLinks::None());
    const std::vector<ChunkCoord> visible = Walk(eye);
    EXPECT_TRUE(Has(visible, ChunkCoord{0, 5, 0}));
    EXPECT_TRUE(Has(visible, ChunkCoord{0, 5, 3}));
}

// Only the face bits of Corner are filled in. The tag travels in Surface, which lets the test tell
// where each vertex ended up.
ChunkVertex Corner(MeshFace face, std::uint32_t tag) {
    ChunkVertex v;
    v.Corner = static_cast<std::uint32_t>(face) << ChunkVertex::FACE_SHIFT;
    v.Surface = tag;
    return v;
}

TEST(ChunkFaceGroupsTest, QuadsMoveWholeIntoFaceOrderKeepingTheirOrderWithinAFace) {
    const MeshFace faces[] = {MeshFace::PosY, MeshFace::NegX, MeshFace::Cross,
                              MeshFace::PosY, MeshFace::NegX, MeshFace::PosZ};
    MeshPart part;
    // Quad q gets the tags q * 4 to q * 4 + 3, so quad 4 carries 16 to 19. A quad that was split
    // or had its corners reordered would show up in the tags.
    for (std::uint32_t q = 0; q < 6; ++q)
        for (std::uint32_t k = 0; k < 4; ++k)
            part.Vertices.push_back(Corner(faces[q], q * 4 + k));
    EXPECT_FALSE(ChunkFaceGroups::Of(part).IsGrouped);

    GroupQuadsByFace(part);
    const ChunkFaceGroups groups = ChunkFaceGroups::Of(part);
    ASSERT_TRUE(groups.IsGrouped);
    EXPECT_EQ(groups.CountOf(MeshFace::NegX), 2u);
    EXPECT_EQ(groups.CountOf(MeshFace::PosX), 0u);
    EXPECT_EQ(groups.CountOf(MeshFace::PosY), 2u);
    // Start has one entry more than there are faces; the last is the total. It counts quads, not
    // vertices: 6 here for 24 vertices.
    EXPECT_EQ(groups.Start[MESH_FACE_COUNT], 6u);
    // Quads by their first tag: NegX (1, 4), PosY (0, 3), PosZ (5), Cross (2).
    const std::uint32_t expected[] = {1, 4, 0, 3, 5, 2};
    for (std::size_t q = 0; q < 6; ++q)
        for (std::uint32_t k = 0; k < 4; ++k)
            EXPECT_EQ(part.Vertices[q * 4 + k].Surface, expected[q] * 4 + k) << "quad " << q;
}

TEST(ChunkFaceGroupsTest, OnlyFacesThatCanLookAtTheCameraArePicked) {
    const auto bit = [](MeshFace f) { return 1u << static_cast<int>(f); };
    // One bit per mesh face, including Cross. No case hides Cross, so its bit is expected from
    // every camera position.
    const unsigned all = (1u << MESH_FACE_COUNT) - 1;
    const struct {
        const char* Name;
        Vec3 Camera; // relative to the chunk's minimum corner
        unsigned Hidden;
    } cases[] = {
        {"inside", {8, 8, 8}, 0},
        {"west of it", {-5, 8, 8}, bit(MeshFace::PosX)},
        {"east of it", {21, 8, 8}, bit(MeshFace::NegX)},
        {"above it", {8, 40, 8}, bit(MeshFace::NegY)},
        {"below it", {8, -1, 8}, bit(MeshFace::PosY)},
        {"on its south side plane", {8, 8, 0}, bit(MeshFace::PosZ)},
        {"above the north-east corner",
         {30, 20, 17},
         bit(MeshFace::NegX) | bit(MeshFace::NegY) | bit(MeshFace::NegZ)},
    };
    // A direction is hidden once the camera is past the chunk's far or near side on that axis. At
    // (30, 20, 17) all three coordinates exceed 16, so the three negative faces all look away from
    // it.
    for (const auto& c : cases)
        EXPECT_EQ(FacingGroups(c.Camera), all & ~c.Hidden) << c.Name;
}

} // namespace
} // namespace hm
