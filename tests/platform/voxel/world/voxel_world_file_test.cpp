// A VoxelWorld saved to disk and loaded into a fresh world: voxels, torches, flags, objects
// and further data come back, and bad files leave the generated world to play on.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_file.h"
#include "platform/voxel/world_file/save_marker.h"
#include "platform/voxel/world_file/world_file_test_support.h"

namespace hm {
namespace {

using test::FileKinds;
using test::ReadFileBytes;
using test::WorldTempFolder;

// Round trips a played world through VoxelWorldFile: one WorldScene is built and saved, another
// engine loads the file, and the tests compare chunks, objects, reported problems and raw bytes.
// The fixture owns a temporary folder and the storage on it, and every save and load of a test
// goes through that storage. Note carries a text through the save dictionary, so a test can tell
// that an object came back with its own data and not just as a fresh prefab. Both sides need the
// prefab registered under the same key, which is why WorldScene does it while it is being built.
class Note : public Component {
public:
    void OnSaveGame(SaveDictionary& d) override { d.Set("Note", Text); }
    void OnLoadGame(const SaveDictionary& d) override {
        // A dictionary without the key leaves Text as it was instead of clearing it.
        if (const std::string* text = d.Find("Note"))
            Text = *text;
    }
    std::string Text;
};

// One engine with a world scene holding a VoxelWorld on the given catalogue.
struct WorldScene {
    explicit WorldScene(std::shared_ptr<const VoxelCatalogue> catalogue) {
        engine.RegisterScene("World", [](hm::Scene&) {});
        // Scene() dereferences the active scene, so the load and one tick come before its first
        // use further down.
        engine.LoadScene("World");
        engine.Tick(0.02f);
        // The marker gets the same key the prefab is registered under. The Note is added here too,
        // so an object made from the prefab has somewhere to take its saved text.
        engine.Prefabs().Register("Saves/WorldData", [](GameObject& root) {
            root.AddComponent<SaveMarker>("Saves/WorldData");
            root.AddComponent<Note>();
        });
        world = &Scene().CreateObject("VoxelWorld").AddComponent<VoxelWorld>(std::move(catalogue));
    }
    hm::Scene& Scene() { return *engine.ActiveScene(); }

    Engine engine;
    // Points at a component inside the engine's scene, so it is only good for as long as the
    // engine above is alive.
    VoxelWorld* world = nullptr;
};

// Fills local heights 0 to 7 with low and 8 to 9 with high, and leaves 10 to 15 empty. In a chunk
// at y 2, which starts at world height 32, that puts low at 32 to 39, high at 40 to 41 and air
// from 42 up.
std::unique_ptr<ChunkVoxels> Layered(std::uint16_t low, std::uint16_t high) {
    auto voxels = std::make_unique<ChunkVoxels>();
    for (int i = 0; i < CHUNK_VOLUME; ++i)
        voxels->At(i).Kind = IndexY(i) < 8 ? low : IndexY(i) < 10 ? high : EMPTY_VOXEL_KIND;
    return voxels;
}

class VoxelWorldFileTest : public ::testing::Test {
protected:
    // The clock returns one fixed moment, so the name of a kept copy, which contains the time, can
    // be compared exactly.
    VoxelWorldFileTest()
        : _storage(WorldFolders(_folder.Path()), nullptr,
                   [] { return DateTime::FromParts(2025, 3, 4, 5, 6, 7); }) {}

    // Two modified chunks with a torch and a rotated voxel, one untouched chunk, one object.
    void BuildPlayedWorld(WorldScene& scene) {
        VoxelWorld& world = *scene.world;
        world.InsertLoadedChunk({0, 2, 0}, Layered(FileKinds::STONE, FileKinds::DIRT));
        world.InsertLoadedChunk({1, 2, 0}, Layered(FileKinds::STONE, FileKinds::GRASS));
        world.InsertLoadedChunk({0, 2, 1}, Layered(FileKinds::DIRT, FileKinds::DIRT));
        // With the flags cleared, only the edits below can mark a chunk. Chunk {0, 2, 1} gets
        // none, so it stands for ground the player never touched.
        for (WorldChunk* chunk : world.Chunks())
            chunk->IsModified = false;
        // World height 42 is local height 10, the first empty layer, so the chest stands on the
        // dirt. The next edit is in the other chunk: x 20 is chunk x 1, and height 40 is the lower
        // of its two grass layers, leaving grass above the hole.
        world.SetVoxelKind({3, 42, 3}, FileKinds::CHEST, 2);
        world.SetVoxelKind({20, 40, 5}, EMPTY_VOXEL_KIND);
        world.AddTorchLight({4, 42, 4}, 12, world.Catalogue().FindItem("Torch"));
        GameObject* data = scene.engine.Instantiate("Saves/WorldData");
        data->GetComponent<Note>()->Text = "{\"Health\":17}";
        data->GetTransform().SetPosition({1.0f, 43.0f, 2.0f});
    }

    // Must stay declared before _storage: members are built in this order, and the storage takes
    // its path from the folder.
    WorldTempFolder _folder;
    WorldFileStorage _storage;
};

// Saving the loaded world again and comparing the bytes covers whatever the single checks in
// between do not look at.
TEST_F(VoxelWorldFileTest, SavedWorldLoadsIntoAFreshWorldAndSavesTheSameBytes) {
    const auto catalogue = test::MakeFileCatalogue();
    WorldScene played(catalogue);
    BuildPlayedWorld(played);
    VoxelWorldFile file(_storage);
    const WorldFileHeader header{{4.0f, 43.0f, 4.0f}, {0.0f, 30.0f, 0.0f}, {10.0f, 0.0f, 0.0f}};
    const WorldSaveOutcome saved =
        file.Save(*played.world, played.Scene(), GameMode::SurvivalMode, "A", header);
    ASSERT_TRUE(saved.IsOk()) << saved.File.Problem.Detail;
    EXPECT_EQ(saved.ChunkCount, 2u) << "only modified chunks are written";
    EXPECT_EQ(saved.SavedObjectCount, 1u);
    const std::vector<std::uint8_t> firstBytes = ReadFileBytes(saved.File.Path);

    WorldScene fresh(catalogue);
    // Stands in for an object the scene already has before loading. The load has to remove it, or
    // the world would end up with this one and the saved one.
    Ref<GameObject> sceneDefault = fresh.engine.Instantiate("Saves/WorldData");
    const WorldLoadOutcome loaded =
        file.Load(*fresh.world, fresh.engine, fresh.Scene(), GameMode::SurvivalMode, "A", "Flat");
    ASSERT_TRUE(loaded.IsLoaded()) << loaded.Problem.Detail;
    EXPECT_TRUE(loaded.Problem.IsEmpty()) << loaded.Problem.Detail;
    EXPECT_EQ(loaded.ChunkCount, 2u);
    EXPECT_EQ(loaded.Header.CharacterPosition, header.CharacterPosition);
    EXPECT_EQ(loaded.Header.CameraRotation, header.CameraRotation);

    VoxelWorld& world = *fresh.world;
    // The fresh world had no chunks, so two means that the untouched third one did not come
    // through the file.
    EXPECT_EQ(world.ChunkCount(), 2u);
    EXPECT_EQ(world.GetVoxelAt({3, 42, 3}).Kind, FileKinds::CHEST);
    EXPECT_EQ(world.GetVoxelAt({3, 42, 3}).Rotation(), 2);
    EXPECT_EQ(world.GetVoxelAt({20, 40, 5}).Kind, EMPTY_VOXEL_KIND);
    EXPECT_EQ(world.GetVoxelAt({20, 41, 5}).Kind, FileKinds::GRASS);
    // Height 39 is the topmost stone layer, the last one below the boundary in Layered.
    EXPECT_EQ(world.GetVoxelAt({0, 39, 0}).Kind, FileKinds::STONE);
    const WorldChunk* lit = world.GetChunk(ChunkCoord{0, 2, 0});
    ASSERT_EQ(lit->LightSources.size(), 1u);
    EXPECT_EQ(lit->LightSources[0].Item, world.Catalogue().FindItem("Torch"));
    EXPECT_EQ(world.GetVoxelAt({4, 42, 4}).TorchLight(), 12) << "the torch is lit again";
    for (const WorldChunk* chunk : world.Chunks())
        EXPECT_TRUE(chunk->IsModified) << "a loaded chunk must be saved again";

    EXPECT_TRUE(sceneDefault.IsEmpty());
    EXPECT_EQ(loaded.Objects.Created, 1);
    const std::vector<GameObject*> objects = FindMarkedObjects(fresh.Scene());
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->GetComponent<Note>()->Text, "{\"Health\":17}");

    // The header comes from the load, so a value lost on the way in would also show up as
    // different bytes.
    const WorldSaveOutcome again =
        file.Save(world, fresh.Scene(), GameMode::SurvivalMode, "A", loaded.Header);
    ASSERT_TRUE(again.IsOk());
    EXPECT_EQ(ReadFileBytes(again.File.Path), firstBytes);
}

// Hooks carry data that VoxelWorldFile does not hold itself: one is called while saving, the other
// while loading, and the list must arrive unchanged.
TEST_F(VoxelWorldFileTest, LoadedChunksReplaceGeneratedOnesAndFurtherDataUsesTheHooks) {
    const auto catalogue = test::MakeFileCatalogue();
    WorldScene played(catalogue);
    BuildPlayedWorld(played);
    VoxelWorldFile file(_storage);
    // The position lies inside the chunk it is reported for: 20.5 is in chunk x 1, 41 in chunk y 2
    // and 5.5 in chunk z 0.
    file.Hooks().CollectDroppedItems = [&](const WorldChunk& chunk,
                                           std::vector<DroppedItemState>& out) {
        if (chunk.Coord() == ChunkCoord{1, 2, 0})
            out.push_back({catalogue->FindItem("Apple"), {20.5f, 41.0f, 5.5f}, 3.0f});
    };
    ASSERT_TRUE(file.Save(*played.world, played.Scene(), GameMode::CreativeMode, "B", {}).IsOk());

    WorldScene fresh(catalogue);
    // Water throughout differs from the saved stone and grass, so a voxel left over from this
    // chunk would be noticed.
    WorldChunk* generated =
        fresh.world->InsertLoadedChunk({1, 2, 0}, Layered(FileKinds::WATER, FileKinds::WATER));
    // Cleared so that the flag checked after loading can only have been set by the load.
    generated->IsModified = false;
    std::vector<DroppedItemState> placed;
    file.Hooks().PlaceDroppedItems = [&](WorldChunk& chunk,
                                         std::span<const DroppedItemState> items) {
        if (chunk.Coord() == ChunkCoord{1, 2, 0})
            placed.assign(items.begin(), items.end());
    };
    const WorldLoadOutcome loaded =
        file.Load(*fresh.world, fresh.engine, fresh.Scene(), GameMode::CreativeMode, "B", "");
    ASSERT_TRUE(loaded.IsLoaded());
    // The same pointer must still be in the store, so references to the chunk held elsewhere
    // survive a load.
    EXPECT_EQ(fresh.world->GetChunk(ChunkCoord{1, 2, 0}), generated) << "replaced in place";
    EXPECT_EQ(fresh.world->GetVoxelAt({17, 33, 1}).Kind, FileKinds::STONE);
    EXPECT_TRUE(generated->IsModified);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].Item, catalogue->FindItem("Apple"));
    EXPECT_EQ(placed[0].Quantity, 3.0f);
}

// The file is written with a catalogue that has one kind more than the one it is read with. The
// missing kind turns into air, the rest loads, and the file is copied before a later save could
// overwrite what was not understood.
TEST_F(VoxelWorldFileTest, UnknownKindsLoadWhatIsKnownAndKeepACopy) {
    auto richer = test::MakeFileCatalogue();
    VoxelKind obsidian;
    obsidian.name = "Obsidian";
    const std::uint16_t obsidianKind = richer->AddKind(obsidian).Index;
    WorldScene played(richer);
    BuildPlayedWorld(played);
    played.world->SetVoxelKind({5, 41, 5}, obsidianKind);
    VoxelWorldFile file(_storage);
    const WorldSaveOutcome saved =
        file.Save(*played.world, played.Scene(), GameMode::SurvivalMode, "C", {});
    ASSERT_TRUE(saved.IsOk());
    const std::vector<std::uint8_t> original = ReadFileBytes(saved.File.Path);

    WorldScene older(test::MakeFileCatalogue());
    // Capturing starts after the save, so the single line expected below belongs to the load.
    test::LogCapture log;
    const WorldLoadOutcome loaded =
        file.Load(*older.world, older.engine, older.Scene(), GameMode::SurvivalMode, "C", "");
    ASSERT_TRUE(loaded.IsLoaded());
    EXPECT_EQ(loaded.UnknownVoxelNames, std::vector<std::string>{"Obsidian"});
    EXPECT_EQ(older.world->GetVoxelAt({5, 41, 5}).Kind, EMPTY_VOXEL_KIND);
    EXPECT_EQ(older.world->GetVoxelAt({3, 42, 3}).Kind, FileKinds::CHEST);
    EXPECT_EQ(loaded.Problem.MessageKey, WORLD_FILE_PARTLY_KNOWN_KEY);
    EXPECT_NE(loaded.Problem.Detail.find("\"Obsidian\""), std::string::npos)
        << loaded.Problem.Detail;
    EXPECT_EQ(loaded.Problem.KeptAs, saved.File.Path.string() + ".kept-20250304-050607");
    EXPECT_EQ(ReadFileBytes(loaded.Problem.KeptAs), original);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "warning: world file: " + loaded.Problem.Detail);
}

TEST_F(VoxelWorldFileTest, DamagedFileLeavesTheGeneratedWorldAndItsObjects) {
    const auto catalogue = test::MakeFileCatalogue();
    WorldScene scene(catalogue);
    scene.world->InsertLoadedChunk({0, 2, 0}, Layered(FileKinds::DIRT, FileKinds::GRASS));
    Ref<GameObject> data = scene.engine.Instantiate("Saves/WorldData");
    // Takes the path from the storage, so the damaged bytes lie exactly where Load looks for world
    // D.
    const auto path = *_storage.Folders().WorldFilePath(GameMode::SurvivalMode, "D");
    test::WriteFileBytes(path, {14, 16, 1, 2, 3});

    VoxelWorldFile file(_storage);
    test::LogCapture log;
    const WorldLoadOutcome loaded =
        file.Load(*scene.world, scene.engine, scene.Scene(), GameMode::SurvivalMode, "D", "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("error: world file: \"" + path.string() + "\" at byte 2"),
              std::string::npos)
        << log.Lines()[0];
    EXPECT_EQ(loaded.Status, WorldFileLoadStatus::Damaged);
    EXPECT_EQ(loaded.Problem.MessageKey, WORLD_FILE_DAMAGED_KEY);
    EXPECT_FALSE(data.IsEmpty()) << "nothing of a damaged file is applied";
    // Height 32 is the lowest layer of the chunk inserted above, still the dirt it was filled
    // with.
    EXPECT_EQ(scene.world->GetVoxelAt({0, 32, 0}).Kind, FileKinds::DIRT);

    // Saving under the same name replaces the damaged file. The kept copy must still hold the five
    // damaged bytes afterwards, and the new file must load.
    ASSERT_TRUE(file.Save(*scene.world, scene.Scene(), GameMode::SurvivalMode, "D", {}).IsOk());
    EXPECT_EQ(ReadFileBytes(loaded.Problem.KeptAs), (std::vector<std::uint8_t>{14, 16, 1, 2, 3}));
    EXPECT_TRUE(
        file.Load(*scene.world, scene.engine, scene.Scene(), GameMode::SurvivalMode, "D", "")
            .IsLoaded());
}

} // namespace
} // namespace hm
