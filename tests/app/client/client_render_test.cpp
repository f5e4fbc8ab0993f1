// The client's own frame through a real GL context (SDL's offscreen driver with Mesa): the world
// scene's generated world seen from the free viewer shows sky above the horizon, terrain below,
// the crosshair in the middle and never the missing-texture colour; an edited chunk is re-meshed
// in the view of the player's first-person camera; each chunk pass draws a chunk at most once,
// the interface stays in few batches, and the chunks and faces the renderer skips were really
// hidden.
#include <chrono>
#include <filesystem>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/client/client_loop.h"
#include "app/client/frame_profile.h"
#include "app/game_runtime.h"
#include "app/sim_world.h"
#include "core/scene_names.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/png_file.h"
#include "platform/render/render_stats.h"
#include "platform/render/render_window.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "support/temp_folder.h"

namespace hm {
namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;

bool IsMagenta(const Rgba8& p) {
    return p.r > 200 && p.g < 60 && p.b > 200;
}
// The sky shader's colours are blues brighter in blue than in red.
bool IsSky(const Rgba8& p) {
    return p.b > 150 && p.b > p.r + 20;
}

void Keep(const Bitmap& picture, const char* name) {
    std::string error;
    WritePng(picture, std::filesystem::temp_directory_path() / name, error);
}

class ClientRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!window && reason.empty())
            window = test::OpenHiddenGlWindow(WIDTH, HEIGHT, reason);
    }

    void SetUp() override {
        if (!window)
            GTEST_SKIP() << "no OpenGL context in this environment (" << reason
                         << "); run with Mesa installed, e.g. SDL_VIDEODRIVER=offscreen";
        RuntimeOptions runtimeOptions;
        runtimeOptions.dataDir = folder.Path().string();
        runtimeOptions.memoryStore = true;
        runtime = std::make_unique<GameRuntime>(runtimeOptions);
        // A flat world: no hill stands between the viewer and the horizon. Its seed is fixed, so
        // every run counts the same plants and quads.
        PrepareSimWorld(*runtime, {"Flatland", WorldGeneratorType::Flat, GameMode::SurvivalMode},
                        2);
        ClientOptions options;
        options.allowNoDisplay = true;
        options.visibleDistance = 2;
        std::string error;
        loop = ClientLoop::Create(*runtime, *window, options, error);
        ASSERT_TRUE(loop) << error;
    }

    void TearDown() override {
        loop.reset();
        runtime.reset();
    }

    // Frames until the start area is meshed (the loop's own progress), at most `limit`.
    // Meshing runs on workers, so readiness is waited for in real time: a machine busy with
    // other tests may take far more frames than an idle one.
    void PlayUntilReady(double seconds = 60.0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!loop->IsWorldReady() && std::chrono::steady_clock::now() < deadline)
            loop->Frame(1.0f / 60.0f);
        if (!loop->IsWorldReady()) {
            const auto r =
                loop->Presenter().ReadinessAround(loop->Viewer().Position, loop->VisibleDistance());
            ADD_FAILURE() << "the start area never finished meshing: " << r.Ready << " of "
                          << r.Needed << " chunks, viewer at " << loop->Viewer().Position.x << " "
                          << loop->Viewer().Position.y << " " << loop->Viewer().Position.z;
        }
    }

    // Frames until nothing new reaches the GPU for a while, so two pictures differ only by
    // what the test changed between them.
    void PlayUntilSettled() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int quiet = 0;
        while (quiet < 20 && std::chrono::steady_clock::now() < deadline) {
            loop->Frame(0.0f);
            const bool idle = loop->Presenter().Stats().InFlight == 0 &&
                              loop->Presenter().Stats().UploadedThisFrame == 0;
            quiet = idle ? quiet + 1 : 0;
        }
        EXPECT_GE(quiet, 20) << "the world kept changing";
    }

    // The world scene's player controller (the viewer follows it while it is enabled).
    static FirstPersonController* PlayerControllerOf(VoxelWorld& world) {
        GameObject* player = world.PlayerObject.Get();
        return player != nullptr ? player->GetComponent<FirstPersonController>() : nullptr;
    }

    static inline RenderWindow* window = nullptr;
    static inline std::string reason;
    test::TempFolder folder;
    std::unique_ptr<GameRuntime> runtime;
    std::unique_ptr<ClientLoop> loop;
};

TEST_F(ClientRenderTest, AGeneratedWorldShowsSkyTerrainAndTheCrosshair) {
    runtime->GetEngine().LoadScene(WORLD_SCENE_NAME);
    PlayUntilReady();
    ASSERT_TRUE(loop->IsWorldReady());
    EXPECT_GT(loop->Presenter().Stats().Resident, 0);

    // Level with the horizon from above the trees: the upper part is sky, the lower part
    // the flat world's ground, near enough that fog does not reach it. Without its controller
    // the player no longer drives the view: the free viewer does.
    FirstPersonController* controller = PlayerControllerOf(*loop->Source()->World());
    ASSERT_NE(controller, nullptr);
    controller->SetEnabled(false);
    FreeFlyCamera& viewer = loop->Viewer();
    viewer.Position.y += 10.0;
    viewer.Pitch = 0.0f;
    viewer.Yaw = 0.0f;
    // The raised viewer may see chunks the start area did not need; let them arrive too.
    PlayUntilReady();
    // The picture is of the world: the HUD's bars and buttons would stand in the sky.
    if (GameObject* hud = runtime->GetEngine().ActiveScene()->FindByPath("UI/HudSafeArea"))
        hud->SetActive(false);
    for (int i = 0; i < 30; ++i)
        loop->Frame(0.0f);
    const Bitmap frame = loop->Capture();
    ASSERT_EQ(frame.Width(), WIDTH);
    int skyAbove = 0, skyBelow = 0, magenta = 0;
    for (int y = 0; y < HEIGHT; y += 2) {
        for (int x = 0; x < WIDTH; x += 2) {
            const Rgba8 p = frame.At(x, y);
            magenta += IsMagenta(p) ? 1 : 0;
            if (y < HEIGHT / 4)
                skyAbove += IsSky(p) ? 1 : 0;
            else if (y > HEIGHT * 7 / 8)
                skyBelow += IsSky(p) ? 1 : 0;
        }
    }
    const int quarter = (WIDTH / 2) * (HEIGHT / 8);
    EXPECT_GT(skyAbove, quarter * 9 / 10) << "the top quarter is sky";
    EXPECT_LT(skyBelow, quarter / 20) << "the bottom eighth is terrain";
    EXPECT_EQ(magenta, 0) << "no missing texture";

    // The crosshair's white pixels sit at the centre, and not in the corners.
    int white = 0;
    for (int y = HEIGHT / 2 - 8; y <= HEIGHT / 2 + 8; ++y)
        for (int x = WIDTH / 2 - 8; x <= WIDTH / 2 + 8; ++x) {
            const Rgba8 p = frame.At(x, y);
            white += p.r > 220 && p.g > 220 && p.b > 220 ? 1 : 0;
        }
    EXPECT_GT(white, 4) << "crosshair at the centre";
    if (HasFailure())
        Keep(frame, "hm_client_world_failed.png");
}

TEST_F(ClientRenderTest, AnEditedVoxelIsMeshedAgainAndLeavesAHoleInThePicture) {
    runtime->GetEngine().LoadScene(WORLD_SCENE_NAME);
    PlayUntilReady();
    ASSERT_TRUE(loop->IsWorldReady());
    // The player looks straight down at the ground under its feet; the view is its camera's.
    FirstPersonController* controller = PlayerControllerOf(*loop->Source()->World());
    ASSERT_NE(controller, nullptr);
    controller->SetLookAngles(controller->Yaw(), 89.0f);
    loop->Frame(0.0f);
    const FreeFlyCamera& viewer = loop->Viewer();
    ASSERT_FLOAT_EQ(viewer.Pitch, 89.0f);
    const GameObject& eye = *controller->CameraObject.Get();
    const DVec3 eyePosition =
        loop->Source()->World()->ToWorldPosition(eye.GetTransform().Position());
    EXPECT_NEAR(viewer.Position.y, eyePosition.y, 1e-4);
    EXPECT_NEAR(viewer.Position.x, eyePosition.x, 1e-4);
    const Bitmap before = loop->Capture();

    // An edit of the scene's world must reach the picture.
    VoxelWorld& world = *loop->Source()->World();
    const IVec3 below = VoxelPosition(viewer.Position) - IVec3(0, 2, 0);
    ASSERT_NE(world.GetVoxelAt(below).Kind, 0);
    ASSERT_TRUE(world.SetVoxelKind(below, 0));
    WorldChunk* chunk = world.GetChunk(ChunkOfVoxel(below));
    ASSERT_NE(chunk, nullptr);
    // The old mesh stays drawn (and the flag set) until the new one is up.
    int frames = 0;
    do {
        loop->Frame(1.0f / 60.0f);
    } while (++frames < 600 && (chunk->IsDirty || !chunk->IsRendered));
    EXPECT_TRUE(chunk->IsRendered) << "the changed chunk's new mesh reached the GPU";
    loop->Frame(0.0f);
    const Bitmap after = loop->Capture();

    int changed = 0;
    for (int y = HEIGHT / 2 - 20; y < HEIGHT / 2 + 20; ++y)
        for (int x = WIDTH / 2 - 20; x < WIDTH / 2 + 20; ++x) {
            const Rgba8 a = before.At(x, y), b = after.At(x, y);
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30;
        }
    EXPECT_GT(changed, 200) << "the hole shows where the voxel was";
    if (HasFailure()) {
        Keep(before, "hm_client_dig_before.png");
        Keep(after, "hm_client_dig_after.png");
    }
}

// The distance and the fog the renderer uses are the world's, which the player's draw range
// sets: a longer distance brings more chunks onto the GPU, a nearer fog draws fewer of them.
TEST_F(ClientRenderTest, TheRendererDrawsTheWorldsDistanceAndFog) {
    runtime->GetEngine().LoadScene(WORLD_SCENE_NAME);
    PlayUntilReady();
    VoxelWorld& world = *loop->Source()->World();
    FirstPersonController* controller = PlayerControllerOf(world);
    ASSERT_NE(controller, nullptr);
    controller->SetLookAngles(controller->Yaw(), 10.0f);
    PlayUntilSettled();
    const int residentAt2 = loop->Presenter().Stats().Resident;
    const int drawnInFarFog = loop->FrameStats().ChunksDrawn;

    world.VisibleDistance = 3;
    PlayUntilSettled();
    EXPECT_EQ(loop->VisibleDistance(), 3);
    EXPECT_GT(loop->Presenter().Stats().Resident, residentAt2);

    world.FogDistance = 12.0f;
    loop->Frame(0.0f);
    EXPECT_GT(loop->FrameStats().ChunksDrawn, 0);
    EXPECT_LT(loop->FrameStats().ChunksDrawn, drawnInFarFog);
}

TEST_F(ClientRenderTest, EachChunkPassDrawsAChunkAtMostOnceAndTheInterfaceStaysBatched) {
    runtime->GetEngine().LoadScene(WORLD_SCENE_NAME);
    PlayUntilReady();
    ASSERT_TRUE(loop->IsWorldReady());
    FirstPersonController* controller = PlayerControllerOf(*loop->Source()->World());
    ASSERT_NE(controller, nullptr);
    controller->SetLookAngles(controller->Yaw(), 10.0f);
    PlayUntilSettled();

    const RenderStats stats = loop->FrameStats();
    EXPECT_EQ(stats.DrawCallsOf(RenderPass::Sky), 1);
    ASSERT_GT(stats.ChunksDrawn, 0);
    EXPECT_LE(stats.ChunksDrawn, loop->Presenter().Stats().Resident);
    EXPECT_GT(stats.Quads, 0);
    int passesWithGeometry = 0, chunkDraws = 0;
    for (const RenderPass pass :
         {RenderPass::Opaque, RenderPass::Cutout, RenderPass::Plants, RenderPass::Water}) {
        const int calls = stats.DrawCallsOf(pass);
        EXPECT_LE(calls, stats.ChunksDrawn) << "pass " << static_cast<int>(pass);
        passesWithGeometry += calls > 0 ? 1 : 0;
        chunkDraws += calls;
    }
    EXPECT_GT(stats.DrawCallsOf(RenderPass::Opaque), 0);
    EXPECT_LE(chunkDraws, stats.ChunksDrawn * passesWithGeometry);
    // The canvases and the client's own batch: one upload each, a draw per clip or texture.
    EXPECT_GE(stats.InterfaceBatches, 1);
    EXPECT_GE(stats.DrawCallsOf(RenderPass::Interface), stats.InterfaceBatches);
    EXPECT_LE(stats.TotalDrawCalls(), 1 + chunkDraws + stats.DrawCallsOf(RenderPass::Models) +
                                          stats.DrawCallsOf(RenderPass::Interface));
    // The time inside the driver's calls is a part of the frame's drawing, never more.
    const PhaseTimes& phases = loop->Profile().Last();
    EXPECT_GT(stats.DriverCpuMilliseconds, 0.0);
    EXPECT_LE(stats.DriverCpuMilliseconds,
              phases[static_cast<std::size_t>(ClientPhase::World)].CpuMilliseconds +
                  phases[static_cast<std::size_t>(ClientPhase::DrawWorld)].CpuMilliseconds +
                  phases[static_cast<std::size_t>(ClientPhase::DrawInterface)].CpuMilliseconds +
                  0.01);

    // The debug overlay's backdrop and text join the crosshair's batch: no draw call more.
    SDL_Event f3{};
    f3.type = SDL_KEYDOWN;
    f3.key.keysym.scancode = SDL_SCANCODE_F3;
    loop->HandleEvent(f3);
    loop->Frame(0.0f);
    EXPECT_EQ(loop->FrameStats().DrawCallsOf(RenderPass::Interface),
              stats.DrawCallsOf(RenderPass::Interface));
    EXPECT_EQ(loop->FrameStats().InterfaceBatches, stats.InterfaceBatches);
}

TEST_F(ClientRenderTest, WhatTheRendererSkipsChangesNothingInThePicture) {
    runtime->GetEngine().LoadScene(WORLD_SCENE_NAME);
    PlayUntilReady();
    ASSERT_TRUE(loop->IsWorldReady());
    // A sealed cave in the rock of the next chunk column along +x, one chunk row below the one
    // the ground's top lies in: its walls are meshed, and that rock hides them all.
    VoxelWorld& world = *loop->Source()->World();
    const ChunkCoord eye = ChunkOfPosition(loop->Viewer().Position);
    const IVec3 column = ChunkOriginVoxel({eye.x + 1, 0, eye.z}) + IVec3(8, 0, 8);
    const int caveRow = ((world.GetTerrainHeight(column.x, column.z) - 1) >> CHUNK_SHIFT) - 1;
    ASSERT_GE(caveRow, 0);
    const IVec3 cave = ChunkOriginVoxel({eye.x + 1, caveRow, eye.z}) + IVec3(6, 6, 6);
    for (int y = 0; y < 4; ++y)
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 4; ++x) {
                const IVec3 v = cave + IVec3(x, y, z);
                ASSERT_NE(world.GetVoxelAt(v).Kind, 0) << "the cave is cut into rock";
                ASSERT_TRUE(world.SetVoxelKind(v, 0));
            }
    // A pillar on the ground in the chunk column diagonally ahead: its sides towards the camera
    // are in face groups the camera must pick, the far ones in groups it must skip.
    const IVec3 foot = ChunkOriginVoxel({eye.x + 1, 0, eye.z + 1}) + IVec3(2, 0, 2);
    int base = 0;
    while (base < WORLD_HEIGHT - 8 && world.GetVoxelAt(foot + IVec3(0, base, 0)).Kind != 0)
        ++base;
    const std::uint16_t ground = world.GetVoxelAt(foot + IVec3(0, base - 1, 0)).Kind;
    for (int y = 0; y < 5; ++y)
        for (int z = 0; z < 2; ++z)
            for (int x = 0; x < 2; ++x)
                ASSERT_TRUE(world.SetVoxelKind(foot + IVec3(x, base + y, z), ground));

    FirstPersonController* controller = PlayerControllerOf(world);
    ASSERT_NE(controller, nullptr);
    long long quadsCulled = 0, quadsAll = 0;
    // Towards +x and +z: down at the cave, at the pillar, out to the horizon.
    for (const float pitch : {40.0f, 20.0f, 5.0f}) {
        SCOPED_TRACE(pitch);
        controller->SetLookAngles(60.0f, pitch);
        VoxelChunkRenderer& chunks = loop->ChunkRenderer();
        PlayUntilSettled();
        const Bitmap culled = loop->Capture();
        const RenderStats withCulling = loop->FrameStats();
        chunks.SetOcclusionCulling(false);
        chunks.SetFaceCulling(false);
        loop->Frame(0.0f);
        const Bitmap everything = loop->Capture();
        const RenderStats without = loop->FrameStats();
        chunks.SetOcclusionCulling(true);
        chunks.SetFaceCulling(true);

        EXPECT_LE(withCulling.ChunksDrawn, without.ChunksDrawn);
        quadsCulled += withCulling.Quads;
        quadsAll += without.Quads;
        int different = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const Rgba8 a = culled.At(x, y), b = everything.At(x, y);
                different += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
            }
        EXPECT_EQ(different, 0) << withCulling.ChunksDrawn << " chunks drawn instead of "
                                << without.ChunksDrawn;
        if (HasFailure()) {
            Keep(culled, "hm_client_culled_failed.png");
            Keep(everything, "hm_client_unculled_failed.png");
        }
    }
    // The cave's 96 inner faces at least, in view at every pitch, and the terrain's and the
    // pillar's faces turned away from the camera.
    EXPECT_LE(quadsCulled + 3 * 96, quadsAll) << "the rock hides the cave";
    // Counted in quads, and the faces toward the camera (open ground) merge the most, so the
    // share that looks away is smaller than in faces: a third of the faces, a fifth of the quads.
    EXPECT_LT(quadsCulled * 5, quadsAll * 4) << "a fifth of the quads at least look away";
}

} // namespace
} // namespace hm
