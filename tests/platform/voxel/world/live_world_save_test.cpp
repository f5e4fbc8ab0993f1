// Saving and loading the living world: everything a player changed comes back, a save after a
// load writes the same bytes, and a damaged file is kept aside while play goes on.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>

#include "live_world_fixture.h"
#include "platform/voxel/world/item_drop.h"
#include "platform/voxel/world/voxel_model.h"
#include "platform/voxel/world_file/world_file_problem.h"

namespace hm {
namespace {

using test::LiveWorld;
using test::LiveWorldOptions;
using test::TempFolder;

// Runs whole game sessions against world files in a temporary folder. A session is a LiveWorld,
// and two of them on one folder stand for quitting and starting again: the first changes the world
// and saves, the second generates the same terrain from the same seed and then loads. Other tests
// put a damaged file, no file or an unusable player pose in the way, and check the return values,
// the reported problems and the bytes on disk. Subscriptions have to be made before the save or
// load they observe.
std::filesystem::path WorldFile(const TempFolder& folder, std::string_view mode = "Survival") {
    return folder.Path() / "worlds" / mode / "Test world.bytes";
}

// What the first session did, to be found again after the load.
struct Changes {
    IVec3 Broken{0};
    // Planks and Chest are the empty voxels just above open ground, while Broken and Cracked are
    // ground voxels themselves.
    IVec3 Planks{0};
    IVec3 Chest{0};
    IVec3 Torch{0};
    IVec3 Cracked{0};
    // Held in world coordinates, as FocusPosition reports them, not in the scene coordinates the
    // transform uses.
    DVec3 PlayerAt{0.0};
    std::size_t DropCount = 0;
};

// What every session of the game sets up the same way: templates and a custom-data listener.
void SetUpSession(LiveWorld& w) {
    // The builders add nothing to the object, which is enough here: the tests only ask whether a
    // model object exists and where it stands.
    for (const char* path : {"Models/Chest", "Models/Torch"})
        w.GetEngine().Prefabs().Register(path, [](GameObject&) {});
    // SaveGame collects these blocks from its listeners, so a session without this subscription
    // would write a file without the Weather block and the byte comparison would fail.
    w.World->OnCustomSave.Subscribe([](std::vector<CustomDataEntry>& blocks) {
        blocks.push_back({"Weather", {1, 2, 3, 4}});
    });
}

Changes Play(LiveWorld& w) {
    Changes c;
    // Keeps the player away from the columns changed below until the drops have been counted.
    w.Player->GetTransform().SetPosition({30.0f, 150.0f, 30.0f});
    c.Broken = w.OpenGround(3, 3);
    EXPECT_TRUE(w.World->DestroyVoxel(c.Broken));
    c.Planks = w.OpenGround(6, -4) + IVec3(0, 1, 0);
    EXPECT_TRUE(w.World->PlaceVoxel(c.Planks, w.Kind("OakPlanks"), 2));
    c.Chest = w.OpenGround(-5, 7) + IVec3(0, 1, 0);
    // Moves the chest off its default spot to show that the file keeps the offset. The listener is
    // removed straight after the chest is placed, so the torch is not shifted, and the loading
    // session never has it.
    const EventToken lower = w.World->OnBeforePlace.Subscribe(
        [](const VoxelKind&, int, DVec3& position) { position += DVec3(0.5, -0.45, -0.5); });
    EXPECT_TRUE(w.World->PlaceVoxel(c.Chest, w.Kind("Chest"), 3));
    w.World->OnBeforePlace.Unsubscribe(lower);
    // The slot four voxels below the surface is emptied first, then the torch goes into it.
    c.Torch = w.OpenGround(9, 9) - IVec3(0, 4, 0);
    EXPECT_TRUE(w.World->DestroyVoxel(c.Torch, false));
    EXPECT_TRUE(w.World->PlaceTorch(c.Torch, w.Item("Torch")));
    c.Cracked = w.OpenGround(-8, -8);
    w.World->DamageVoxel(c.Cracked, 1);
    w.World->SpawnItem("Stick", DVec3(c.Planks) + DVec3(0.5, 1.5, 0.5), 5.0f);
    w.StepSeconds(3.0f); // the drops come to rest
    // Counted only after the 180 frames above, and compared with the number of drops after the
    // load.
    c.DropCount = w.Runtime->Drops().size();
    // Centre of the column in x and z, one voxel above the ground voxel, so the player stands on
    // its top face.
    const DVec3 stand = DVec3(w.OpenGround(-2, 1)) + DVec3(0.5, 1.0, 0.5);
    w.Player->GetTransform().SetPosition(w.World->ToScenePosition(stand));
    w.Player->GetTransform().SetEulerAngles({0.0f, 33.3f, 0.0f});
    c.PlayerAt = stand;
    return c;
}

TEST(LiveWorldSaveTest, ALoadBringsEveryChangeBackAndSavingAgainWritesTheSameBytes) {
    TempFolder folder;
    Changes changes;
    {
        // The inner scope shuts this session's engine down before the second one starts on the
        // same folder, so nothing but the file can carry the changes over.
        LiveWorld w(folder.Path());
        SetUpSession(w);
        changes = Play(w);
        ASSERT_TRUE(w.World->SaveGame());
        EXPECT_TRUE(w.Runtime->LastSave().IsOk());
    }
    const std::vector<char> first = test::ReadFileBytes(WorldFile(folder));
    ASSERT_FALSE(first.empty());

    LiveWorld w(folder.Path());
    SetUpSession(w);
    int loaded = 0;
    w.World->OnGameLoaded.Subscribe([&] { ++loaded; });
    std::vector<CustomDataEntry> custom;
    w.World->OnCustomLoad.Subscribe([&](const CustomDataEntry& e) { custom.push_back(e); });
    // The fresh world must not have the planks yet; otherwise the checks after the load would
    // prove nothing.
    EXPECT_TRUE(w.World->GetVoxelAt(changes.Planks).IsEmpty()) << "generated before the load";
    ASSERT_TRUE(w.World->LoadGame(true, false));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(w.World->IsSavedFileLoaded());
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_EQ(custom[0].Data, (std::vector<std::uint8_t>{1, 2, 3, 4}));

    EXPECT_TRUE(w.World->GetVoxelAt(changes.Broken).IsEmpty());
    EXPECT_EQ(w.World->GetVoxelAt(changes.Planks).Kind, w.Kind("OakPlanks").Index);
    EXPECT_EQ(w.World->GetVoxelAt(changes.Planks).Rotation(), 2);
    EXPECT_EQ(w.World->GetVoxelAt(changes.Cracked).Damage, 1);
    EXPECT_EQ(w.World->GetVoxelAt(changes.Torch).TorchLight(), w.Item("Torch").lightIntensity);
    // The chest's object came back with the voxel, where the placement had moved it.
    WorldChunk* chestChunk = w.World->GetChunk(DVec3(changes.Chest));
    GameObject* chest = w.World->GetModelObject(*chestChunk, LocalIndexOfVoxel(changes.Chest));
    ASSERT_NE(chest, nullptr);
    // The default spot is the voxel plus (0.5, 0, 0.5). With the listener's (0.5, -0.45, -0.5)
    // added, that makes (1.0, -0.45, 0.0).
    const Vec3 expected = w.World->ToScenePosition(DVec3(changes.Chest) + DVec3(1.0, -0.45, 0.0));
    EXPECT_NEAR(glm::length(chest->GetTransform().Position() - expected), 0.0f, 1e-4f);
    EXPECT_NE(w.World->GetModelObject(*w.World->GetChunk(DVec3(changes.Torch)),
                                      LocalIndexOfVoxel(changes.Torch)),
              nullptr);
    EXPECT_EQ(w.Runtime->Drops().size(), changes.DropCount);
    const std::vector<ItemDrop*> drops = w.Runtime->Drops();
    EXPECT_TRUE(std::any_of(drops.begin(), drops.end(), [&](ItemDrop* d) {
        return d->Stack.item == &w.Item("Stick") && d->Stack.quantity == 5.0f;
    }));
    // Whole and half coordinates are exact in a float, so the position can be compared without a
    // tolerance.
    EXPECT_EQ(w.Runtime->FocusPosition(), changes.PlayerAt);

    ASSERT_TRUE(w.World->SaveGame());
    const std::vector<char> second = test::ReadFileBytes(WorldFile(folder));
    EXPECT_EQ(second.size(), first.size());
    // Compared as a bool so that a mismatch does not print both files byte by byte.
    EXPECT_TRUE(second == first) << "a load followed by a save changed the file";
}

TEST(LiveWorldSaveTest, ADamagedFileIsKeptAsidePlayGoesOnAndTheNextSaveLeavesIt) {
    TempFolder folder;
    std::filesystem::create_directories(WorldFile(folder).parent_path());
    const std::string garbage = "this is not a world file";
    {
        std::ofstream out(WorldFile(folder), std::ios::binary);
        out << garbage;
    }
    LiveWorld w(folder.Path());
    std::vector<std::string> problems;
    w.World->OnWorldFileProblem.Subscribe(
        [&](const WorldFileProblem& p) { problems.push_back(p.MessageKey); });
    int loaded = 0;
    w.World->OnGameLoaded.Subscribe([&] { ++loaded; });

    // The load fails without touching the running world: one problem is reported, OnGameLoaded
    // stays silent and the file is moved to the path in KeptAs.
    EXPECT_FALSE(w.World->LoadGame(true, false));
    EXPECT_EQ(problems, (std::vector<std::string>{std::string(WORLD_FILE_DAMAGED_KEY)}));
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(w.World->IsSavedFileLoaded());
    const std::filesystem::path kept = w.Runtime->LastLoad().Problem.KeptAs;
    ASSERT_FALSE(kept.empty());
    EXPECT_FALSE(std::filesystem::exists(WorldFile(folder)));

    // The generated world plays on, and its saves go beside the kept copy.
    EXPECT_TRUE(w.World->DestroyVoxel(w.OpenGround(1, 1)));
    w.Step(10);
    // The first save takes the freed name and the second replaces that save. Neither may write
    // over the kept copy.
    ASSERT_TRUE(w.World->SaveGame());
    ASSERT_TRUE(w.World->SaveGame());
    EXPECT_TRUE(std::filesystem::exists(WorldFile(folder)));
    const std::vector<char> still = test::ReadFileBytes(kept);
    EXPECT_EQ(std::string(still.begin(), still.end()), garbage);
}

TEST(LiveWorldSaveTest, AMissingFileLoadsNothingAndTheModeChoosesTheFolder) {
    TempFolder folder;
    LiveWorld w(folder.Path());
    int problems = 0;
    w.World->OnWorldFileProblem.Subscribe([&](const WorldFileProblem&) { ++problems; });
    // Having no file yet is an ordinary state, so the load returns false but reports no problem,
    // unlike a damaged file.
    EXPECT_FALSE(w.World->LoadGame(true, false));
    EXPECT_EQ(problems, 0);
    EXPECT_FALSE(w.World->IsSavedFileLoaded());

    // The mode is asked for at the time of the save, so changing the source on a running world
    // redirects the next file to the Creative folder.
    w.Runtime->ModeSource = [] { return GameMode::CreativeMode; };
    ASSERT_TRUE(w.World->SaveGame());
    EXPECT_TRUE(std::filesystem::exists(WorldFile(folder, "Creative")));
    EXPECT_FALSE(std::filesystem::exists(WorldFile(folder, "Survival")));
    w.World->SaveFileName.clear();
    EXPECT_FALSE(w.World->SaveGame()) << "a world without a name has no file";
    EXPECT_EQ(problems, 0);
}

// A NaN pose from anywhere must not reach the disk: the next load would refuse the whole file.
TEST(LiveWorldSaveTest, ASaveWithANonFinitePoseFailsAndKeepsThePreviousFile) {
    TempFolder folder;
    LiveWorld w(folder.Path());
    ASSERT_TRUE(w.World->SaveGame());
    const std::vector<char> before = test::ReadFileBytes(WorldFile(folder));
    std::vector<std::string> problems;
    w.World->OnWorldFileProblem.Subscribe(
        [&](const WorldFileProblem& p) { problems.push_back(p.MessageKey); });
    // 1e30 is finite but far outside any usable position, so testing for NaN and infinity alone
    // would let it through.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), 1e30f};
    for (const float v : bad) {
        w.Player->GetTransform().SetPosition({v, 80.0f, 0.0f});
        EXPECT_FALSE(w.World->SaveGame()) << v;
        EXPECT_FALSE(w.Runtime->LastSave().IsOk()) << v;
        // A refused save must leave the earlier file byte for byte as it was, not truncated or
        // half written.
        EXPECT_EQ(test::ReadFileBytes(WorldFile(folder)), before) << v;
    }
    // One report for each of the three refused saves.
    EXPECT_EQ(problems, std::vector<std::string>(3, std::string(WORLD_FILE_SAVE_FAILED_KEY)));
}

// The pose is the first thing in the file after the version and the chunk size.
void WriteCharacterX(const std::filesystem::path& file, float x) {
    // Opening for both reading and writing keeps the rest of the file; an ofstream with default
    // modes would empty it.
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    // Low byte first, whatever the machine's own order: 1.0f has the bits 0x3F800000 and is
    // written as 00 00 80 3F.
    const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8),
                           static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
    // Skips one byte of version and one of chunk size.
    io.seekp(2);
    io.write(bytes, 4);
}

// Only the pose is dropped when it is unusable. The load still succeeds and the broken voxel comes
// back, so one bad number does not cost the player the world.
TEST(LiveWorldSaveTest, ALoadedPoseThatIsNoPlaceKeepsTheVoxelsAndStartsAtTheSpawn) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         -std::numeric_limits<float>::infinity(), 1e30f};
    for (const float v : bad) {
        // A new folder for each value, so no round sees a file left by the one before.
        TempFolder folder;
        IVec3 broken{0};
        {
            LiveWorld w(folder.Path());
            broken = w.OpenGround(3, 3);
            ASSERT_TRUE(w.World->DestroyVoxel(broken));
            ASSERT_TRUE(w.World->SaveGame());
        }
        WriteCharacterX(WorldFile(folder), v);
        LiveWorld w(folder.Path());
        // Read before the load, since the player must still be at this spot afterwards.
        const Vec3 spawn = w.Player->GetTransform().Position();
        ASSERT_TRUE(w.World->LoadGame(true, false)) << v;
        EXPECT_TRUE(w.World->GetVoxelAt(broken).IsEmpty()) << v;
        EXPECT_EQ(w.Player->GetTransform().Position(), spawn) << v;
    }
}

} // namespace
} // namespace hm
