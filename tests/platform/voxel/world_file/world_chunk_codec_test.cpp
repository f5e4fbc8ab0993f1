// Runs and voxel-state runs of one chunk: what starts a run, what is left out, and that
// decoding gives back exactly what was saved.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/voxel/world_file/detail/world_chunk_codec.h"
#include "platform/voxel/world_file/world_file_decoder.h"
#include "platform/voxel/world_file/world_file_encoder.h"
#include "world_file_test_support.h"

namespace hm {
namespace {

using test::FileKinds;

// Holds the catalogue kind instead of the file index, because a file index depends on the order in
// which names were first used and would make the expected values hard to read.
struct SavedRun {
    int kind; // catalogue kind, so cases read naturally
    int start;
    int length;
    int flags;
    friend bool operator==(const SavedRun&, const SavedRun&) = default;
};

// GoogleTest prints a value through operator<< when a comparison fails; without it a failed case
// would show raw bytes.
std::ostream& operator<<(std::ostream& out, const SavedRun& r) {
    return out << "{kind " << r.kind << ", " << r.start << "+" << r.length << ", flags " << r.flags
               << "}";
}

class ChunkCodecTest : public ::testing::Test {
protected:
    // Runs with file indexes turned back into catalogue kinds.
    std::vector<SavedRun> Encode(const ChunkVoxels& voxels) {
        // A new list for each call, so file indexes start again from 0 and one chunk's names
        // cannot affect the next.
        VoxelNameList names(_kinds);
        std::vector<VoxelRun> runs;
        EncodeChunkVoxels(voxels, names, runs, _states);
        std::vector<SavedRun> out;
        for (const VoxelRun& r : runs) {
            // KindIndex is a position in the list of names collected during this encoding, so the
            // way back to a catalogue kind is by name.
            const std::string& name = names.Names()[static_cast<std::size_t>(r.KindIndex)];
            EXPECT_EQ(r.Red, 255);
            EXPECT_EQ(r.Green, 255);
            EXPECT_EQ(r.Blue, 255);
            out.push_back({_catalogue->FindKind(name)->Index, r.Start, r.Length, r.Flags});
        }
        return out;
    }

    // Members are initialised in declaration order, and _kinds is built from *_catalogue, so the
    // catalogue has to stay declared first.
    std::shared_ptr<VoxelCatalogue> _catalogue = test::MakeFileCatalogue();
    std::vector<SavedKindInfo> _kinds = SavedKindsOf(*_catalogue);
    // Holds the state runs of the latest encoding, for tests to check after Encode() returns.
    std::vector<VoxelStateRun> _states;
};

// Each case gives the first slots of an otherwise empty chunk and the exact runs expected. In the
// hidden case, flags HIDDEN | 3 and 3 compare equal once the hidden bit is removed, so the two
// slots form one run of length 2 with flags 3. In the chest case, two equal neighbours still give
// two runs of length 1.
TEST_F(ChunkCodecTest, RunsFollowKindFlagsAndTheKindsThatEndOrSkipThem) {
    constexpr std::uint8_t HIDDEN = VOXEL_FLAG_HIDDEN;
    constexpr std::uint8_t DYNAMIC = VOXEL_FLAG_DYNAMIC;
    const struct {
        const char* name;
        std::vector<Voxel> first; // slots 0, 1, 2, ...; the rest of the chunk is empty
        std::vector<SavedRun> runs;
    } cases[] = {
        {"same kind, same flags",
         {{FileKinds::STONE, 1}, {FileKinds::STONE, 1}},
         {{FileKinds::STONE, 0, 2, 1}}},
        {"same kind, other flags start a run",
         {{FileKinds::STONE, 0}, {FileKinds::STONE, 1}},
         {{FileKinds::STONE, 0, 1, 0}, {FileKinds::STONE, 1, 1, 1}}},
        {"alternating kinds: one run per voxel",
         {{FileKinds::STONE}, {FileKinds::DIRT}, {FileKinds::STONE}, {FileKinds::DIRT}},
         {{FileKinds::STONE, 0, 1, 0},
          {FileKinds::DIRT, 1, 1, 0},
          {FileKinds::STONE, 2, 1, 0},
          {FileKinds::DIRT, 3, 1, 0}}},
        {"custom model voxels end their runs",
         {{FileKinds::CHEST}, {FileKinds::CHEST}, {FileKinds::STONE}},
         {{FileKinds::CHEST, 0, 1, 0}, {FileKinds::CHEST, 1, 1, 0}, {FileKinds::STONE, 2, 1, 0}}},
        {"empty slots split runs",
         {{FileKinds::STONE}, {}, {FileKinds::STONE}},
         {{FileKinds::STONE, 0, 1, 0}, {FileKinds::STONE, 2, 1, 0}}},
        {"hidden is saved as shown",
         {{FileKinds::STONE, HIDDEN | 3}, {FileKinds::STONE, 3}},
         {{FileKinds::STONE, 0, 2, 3}}},
        {"dynamic kinds are not saved",
         {{FileKinds::STONE}, {FileKinds::SAND}, {FileKinds::STONE}},
         {{FileKinds::STONE, 0, 1, 0}, {FileKinds::STONE, 2, 1, 0}}},
        {"moving voxels are not saved",
         {{FileKinds::STONE}, {FileKinds::STONE, DYNAMIC}, {FileKinds::STONE}},
         {{FileKinds::STONE, 0, 1, 0}, {FileKinds::STONE, 2, 1, 0}}},
        {"kinds not to be saved", {{FileKinds::MARKER}, {FileKinds::MARKER}}, {}},
    };
    for (const auto& c : cases) {
        // A new chunk for each case, so slots the case does not list are empty and not left over
        // from the case before.
        ChunkVoxels voxels;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            voxels.Voxels[i] = c.first[i];
        EXPECT_EQ(Encode(voxels), c.runs) << c.name;
    }
}

// Slots are numbered layer by layer from the bottom with 256 to a layer. Four layers of stone fill
// 0 to 1023, two of dirt 1024 to 1535 and one of grass 1536 to 1791; the empty slots above add no
// run.
TEST_F(ChunkCodecTest, TerrainLayersGiveOneRunPerLayerKind) {
    ChunkVoxels voxels;
    for (int i = 0; i < CHUNK_VOLUME; ++i) {
        const int y = IndexY(i);
        voxels.At(i).Kind = y < 4    ? FileKinds::STONE
                            : y < 6  ? FileKinds::DIRT
                            : y == 6 ? FileKinds::GRASS
                                     : 0;
    }
    EXPECT_EQ(Encode(voxels), (std::vector<SavedRun>{{FileKinds::STONE, 0, 1024, 0},
                                                     {FileKinds::DIRT, 1024, 512, 0},
                                                     {FileKinds::GRASS, 1536, 256, 0}}));
    // Solid ground without water or damage needs no state runs, so an ordinary chunk costs nothing
    // here.
    EXPECT_TRUE(_states.empty());
}

// State runs cover water and damage and are independent of the kind runs. The 256 water slots
// share one state and merge. Slots 259 and 260 touch but differ in both values, so they stay
// apart.
TEST_F(ChunkCodecTest, WaterAndDamageTravelAsStateRuns) {
    ChunkVoxels voxels;
    for (int i = 0; i < CHUNK_AREA; ++i)
        voxels.At(i) = Voxel{FileKinds::WATER, 0, 0, 15, 0};
    voxels.At(CHUNK_AREA + 3) = Voxel{FileKinds::STONE, 0, 0, 0, 2};
    voxels.At(CHUNK_AREA + 4) = Voxel{0, 0, 0, 6, 0}; // water flowing through an empty slot
    voxels.At(CHUNK_AREA + 5) = Voxel{FileKinds::SAND, 0, 0, 0, 1}; // not saved: no state either
    Encode(voxels);
    EXPECT_EQ(_states,
              (std::vector<VoxelStateRun>{{0, 256, 15, 0}, {259, 1, 0, 2}, {260, 1, 6, 0}}));
}

// The pattern mixes short runs, changing flags, water and damage over the whole chunk, then goes
// through names and file indexes and back as a real load does.
TEST_F(ChunkCodecTest, DecodingGivesBackWhatWasSaved) {
    ChunkVoxels voxels;
    for (int i = 0; i < CHUNK_VOLUME; ++i) {
        Voxel& v = voxels.At(i);
        // The kind changes after one or two slots: slots 0 and 1 give 0, slots 2 and 3 give 1, and
        // slot 12 (84 / 13 = 6) wraps to 0 for a single slot.
        v.Kind = static_cast<std::uint16_t>((i * 7 / 13) % 6); // empty, stone .. chest
        // The flags change every five slots, out of step with the kinds, so runs are split by
        // either one. The values 0 to 3 contain neither the hidden nor the dynamic bit, so saving
        // loses nothing.
        v.Flags = static_cast<std::uint8_t>((i / 5) % 4);
        v.Water = static_cast<std::uint8_t>(v.Kind == FileKinds::WATER ? 15 : 0);
        // Some of these slots are empty. Slot 0 has kind 0 and damage 3, which has to come back
        // through the state runs because no kind run covers it.
        v.Damage = static_cast<std::uint8_t>(i % 97 == 0 ? 3 : 0);
        v.Light = 9; // derived: never saved
    }
    VoxelNameList names(_kinds);
    ChunkRecord record;
    EncodeChunkVoxels(voxels, names, record.Runs, record.VoxelStates);
    WorldFileData file;
    file.VoxelNames = names.Names();
    // FindKind() is dereferenced without a check, which holds because each name in the file was
    // listed from this same catalogue.
    const WorldFileNameMap map = MapWorldFileNames(
        file, [&](std::string_view n) { return _catalogue->FindKind(n)->Index; },
        [](std::string_view) { return nullptr; });
    ChunkVoxels back;
    back.At(100).Kind = FileKinds::STONE; // generated content is replaced, not merged
    DecodeChunkVoxels(record, map.KindOfFileIndex, back);
    for (int i = 0; i < CHUNK_VOLUME; ++i) {
        Voxel expected = voxels.At(i);
        expected.Light = 0;
        // No run describes an empty slot, so its flags are not stored and come back as 0.
        if (expected.IsEmpty())
            expected.Flags = 0;
        ASSERT_EQ(back.At(i), expected) << "slot " << i;
    }
}

// The scanner skips blocks of equal slots; this slot-by-slot statement of the same rules
// checks it on chunks where changes fall anywhere within and across blocks.
void ReferenceEncode(const ChunkVoxels& voxels, std::span<const SavedKindInfo> kinds,
                     std::vector<std::pair<int, VoxelRun>>& runs,
                     std::vector<VoxelStateRun>& states) {
    // Empty slots have no test of their own here; they are skipped because the entry for the empty
    // kind is not marked as saved.
    const auto saved = [&](const Voxel& v) {
        return kinds[v.Kind].IsSaved && (v.Flags & VOXEL_FLAG_DYNAMIC) == 0;
    };
    // The ~ works on int after promotion, so the result is cast back to the byte that the run
    // stores.
    const auto flags = [](const Voxel& v) {
        return static_cast<std::uint8_t>(v.Flags & ~VOXEL_FLAG_HIDDEN);
    };
    for (int i = 0; i < CHUNK_VOLUME; ++i) {
        const Voxel& v = voxels.At(i);
        if (!saved(v))
            continue;
        // A run grows only if the kind, the flags and the position all continue it. The position
        // test is what splits runs at skipped slots: for stone, empty, stone the first run ends at
        // 0 + 1 = 1, which is not 2, so slot 2 starts a new run.
        if (!runs.empty() && runs.back().first == v.Kind && runs.back().second.Flags == flags(v) &&
            runs.back().second.Start + runs.back().second.Length == i && !kinds[v.Kind].EndsRun) {
            ++runs.back().second.Length;
            continue;
        }
        // KindIndex is left unset because file indexes belong to the name list. The catalogue kind
        // travels beside the run as the first of the pair.
        VoxelRun run;
        run.Start = static_cast<std::int16_t>(i);
        run.Length = 1;
        run.Flags = flags(v);
        runs.emplace_back(v.Kind, run);
    }
    // A second pass, because state runs may cross the borders of kind runs and may cover slots
    // that have no kind run.
    for (int i = 0; i < CHUNK_VOLUME; ++i) {
        const Voxel& v = voxels.At(i);
        // Water and damage survive in empty slots and in saved ones. A voxel that is left out of
        // the file takes its state with it, as otherwise an empty slot would come back with the
        // damage of something that is gone.
        const bool keeps = v.IsEmpty() || saved(v);
        const std::uint8_t water = keeps ? v.Water : 0;
        const std::uint8_t damage = keeps ? v.Damage : 0;
        if (water == 0 && damage == 0)
            continue;
        if (!states.empty() && states.back().Water == water && states.back().Damage == damage &&
            states.back().Start + states.back().Length == i) {
            ++states.back().Length;
            continue;
        }
        states.push_back({static_cast<std::int16_t>(i), 1, water, damage});
    }
}

// Compares the real encoder with ReferenceEncode() on 60 generated chunks. The start is layered
// ground, which gives long equal stretches, and the edits then break it up.
TEST_F(ChunkCodecTest, ScannerAgreesWithSlotBySlotRulesOnVariedChunks) {
    // The seed is fixed, so a failure in a given round happens again on the next run.
    std::uint32_t seed = 12345;
    const auto next = [&](std::uint32_t n) {
        // Unsigned arithmetic wraps by definition, which the generator relies on. The low bits of
        // such a generator repeat after short periods, so they are shifted out before the
        // remainder is taken.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 60; ++round) {
        ChunkVoxels voxels;
        for (int i = 0; i < CHUNK_VOLUME; ++i) {
            Voxel& v = voxels.At(i);
            v.Kind = IndexY(i) < 6 ? FileKinds::STONE : IndexY(i) < 8 ? FileKinds::DIRT : 0;
            v.Light = static_cast<std::uint8_t>(IndexY(i) < 8 ? 0 : 15);
        }
        // Edits in clumps of a few slots, so they start and end inside and across blocks.
        const int edits = static_cast<int>(next(40)) + round % 3 * 200;
        // The count is 0 to 39 plus 0, 200 or 400 by round, so lightly edited and heavily edited
        // chunks are both covered.
        for (int e = 0; e < edits; ++e) {
            const int at = static_cast<int>(next(CHUNK_VOLUME));
            const int length = 1 + static_cast<int>(next(12));
            // Kinds 0 to 7 are used directly as indexes into _kinds by the reference, so the test
            // catalogue needs at least eight entries.
            const std::uint16_t kind = static_cast<std::uint16_t>(next(8));
            const std::uint8_t flags = static_cast<std::uint8_t>(next(16));
            const std::uint8_t water = next(4) == 0 ? static_cast<std::uint8_t>(next(16)) : 0;
            const std::uint8_t damage = next(6) == 0 ? static_cast<std::uint8_t>(next(5)) : 0;
            // A clump that starts near the end is cut off there: start 4090 with length 12 writes
            // slots 4090 to 4095.
            for (int i = at; i < std::min(CHUNK_VOLUME, at + length); ++i) {
                // Light is drawn again for each slot, so neighbours in a clump usually differ in
                // light alone. Light is not saved, so that must not split a run.
                voxels.At(i) =
                    Voxel{kind, flags, static_cast<std::uint8_t>(next(16)), water, damage};
            }
        }
        VoxelNameList names(_kinds);
        std::vector<VoxelRun> runs;
        // _states is passed in still holding the previous round, while the expected list starts
        // empty, so the comparison also requires the encoder to replace its contents and not
        // append.
        EncodeChunkVoxels(voxels, names, runs, _states);
        std::vector<std::pair<int, VoxelRun>> expectedRuns;
        std::vector<VoxelStateRun> expectedStates;
        ReferenceEncode(voxels, _kinds, expectedRuns, expectedStates);
        // Checked first and fatally, because the loop below indexes both lists with the same r.
        ASSERT_EQ(runs.size(), expectedRuns.size()) << "round " << round;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const std::string& name = names.Names()[static_cast<std::size_t>(runs[r].KindIndex)];
            // The two sides number kinds differently, by file index and by catalogue index, so
            // they are compared by name.
            ASSERT_EQ(name, _kinds[static_cast<std::size_t>(expectedRuns[r].first)].Name)
                << "round " << round;
            ASSERT_EQ(runs[r].Start, expectedRuns[r].second.Start)
                << "round " << round << " run " << r;
            ASSERT_EQ(runs[r].Length, expectedRuns[r].second.Length)
                << "round " << round << " run " << r;
            ASSERT_EQ(runs[r].Flags, expectedRuns[r].second.Flags)
                << "round " << round << " run " << r;
        }
        ASSERT_EQ(_states, expectedStates) << "round " << round;
    }
}

TEST(WorldFileDecoderTest, UnknownNamesLeaveEmptySlotsAndAreReportedOnce) {
    const auto catalogue = test::MakeFileCatalogue();
    WorldFileData data;
    data.VoxelNames = {"Stone", "Obsidian", "Dirt"};
    data.ItemNames = {"Torch", "Lantern"};
    // The reference stays valid because no further chunk is added to the list.
    ChunkRecord& chunk = data.Chunks.emplace_back();
    chunk.Position = {-8.0f, 24.0f, 8.0f};
    chunk.Runs = {{0, 255, 255, 255, 0, 10, 0},
                  {1, 255, 255, 255, 10, 10, 0},
                  {2, 255, 255, 255, 20, 10, 0},
                  {1, 255, 255, 255, 30, 5, 0}};
    chunk.LightSources = {{3, 0, 14}, {4, 1, 14}};
    chunk.DroppedItems = {{0, {1.0f, 2.0f, 3.0f}, 1.0f}, {1, {0.0f, 0.0f, 0.0f}, 2.0f}};

    // The lookups report an unknown name by returning EMPTY_VOXEL_KIND or nullptr, and the map
    // collects those names.
    const WorldFileNameMap map = MapWorldFileNames(
        data,
        [&](std::string_view n) -> std::uint16_t {
            const VoxelKind* kind = catalogue->FindKind(n);
            return kind ? kind->Index : EMPTY_VOXEL_KIND;
        },
        [&](std::string_view n) { return catalogue->FindItem(n); });
    EXPECT_EQ(map.UnknownVoxelNames, std::vector<std::string>{"Obsidian"});
    EXPECT_EQ(map.UnknownItemNames, std::vector<std::string>{"Lantern"});
    EXPECT_FALSE(map.IsComplete());

    const ChunkLoad load = DecodeChunkRecord(chunk, map);
    // The position is the chunk's centre and a chunk is 16 wide, so the coordinate rounds down: -8
    // / 16 gives -1, 24 / 16 gives 1 and 8 / 16 gives 0.
    EXPECT_EQ(load.Coord, (ChunkCoord{-1, 1, 0}));
    // The slots sit at run borders: 9 is the last of the stone run, 10 the first of the unknown
    // one, 20 the first of the dirt and 34 the last slot of the second unknown run.
    EXPECT_EQ(load.Voxels->At(9).Kind, FileKinds::STONE);
    EXPECT_EQ(load.Voxels->At(10).Kind, EMPTY_VOXEL_KIND);
    EXPECT_EQ(load.Voxels->At(20).Kind, FileKinds::DIRT);
    EXPECT_EQ(load.Voxels->At(34).Kind, EMPTY_VOXEL_KIND);
    ASSERT_EQ(load.LightSources.size(), 2u); // a light whose item is unknown still shines
    EXPECT_EQ(load.LightSources[0].Item, catalogue->FindItem("Torch"));
    EXPECT_EQ(load.LightSources[1].Item, nullptr);
    ASSERT_EQ(load.DroppedItems.size(), 1u); // an item that no longer exists cannot lie there
    EXPECT_EQ(load.DroppedItems[0].Item, catalogue->FindItem("Torch"));

    // Another writer's runs may come out of order or overlap: they apply in file order.
    chunk.Runs = {{2, 255, 255, 255, 100, 50, 1},
                  {0, 255, 255, 255, 40, 70, 0},
                  {1, 255, 255, 255, 0, 45, 0}};
    // Traced in order: dirt fills 100 to 149, stone then takes 40 to 109, and the unknown kind
    // finally empties 0 to 44. That leaves stone on 45 to 109 and dirt on 110 to 149.
    const ChunkLoad unordered = DecodeChunkRecord(chunk, map);
    EXPECT_EQ(unordered.Voxels->At(39).Kind, EMPTY_VOXEL_KIND);
    EXPECT_EQ(unordered.Voxels->At(45).Kind, FileKinds::STONE);
    EXPECT_EQ(unordered.Voxels->At(109).Kind, FileKinds::STONE);
    EXPECT_EQ(unordered.Voxels->At(110).Kind, FileKinds::DIRT);
    EXPECT_EQ(unordered.Voxels->At(110).Flags, 1);
    EXPECT_EQ(unordered.Voxels->At(150).Kind, EMPTY_VOXEL_KIND);
}

// File indexes follow first use and are shared by all chunks of a file, so the second chunk reuses
// the index of a name the first one listed.
TEST(WorldFileEncoderTest, NamesAreListedInFirstUseOrderAcrossChunks) {
    const auto catalogue = test::MakeFileCatalogue();
    const std::vector<SavedKindInfo> kinds = SavedKindsOf(*catalogue);
    const ItemDefinition* torch = catalogue->FindItem("Torch");
    const ItemDefinition* apple = catalogue->FindItem("Apple");
    WorldFileEncoder encoder(kinds);

    ChunkVoxels first;
    first.At(0).Kind = FileKinds::GRASS;
    first.At(1).Kind = FileKinds::SAND; // never listed
    first.At(2).Kind = FileKinds::STONE;
    // The live light is written as slot, level, item, while the record in the file is slot, item,
    // level. Lights are listed before drops, so "Torch" becomes item 0 although the first drop is
    // an apple.
    const LightSource lights[] = {{5, 14, torch}, {6, 10, nullptr}};
    const DroppedItemState drops[] = {{apple, {1.0f, 2.0f, 3.0f}, 4.0f}, {torch, {}, 1.0f}};
    encoder.AddChunk({{8.0f, 8.0f, 8.0f}, false, true, &first, lights, drops, {}});
    ChunkVoxels second;
    second.At(0).Kind = FileKinds::STONE;
    second.At(1).Kind = FileKinds::WATER;
    encoder.AddChunk({{24.0f, 8.0f, 8.0f}, true, false, &second, {}, {}, {}});

    const WorldFileData data = encoder.Finish();
    EXPECT_EQ(data.VoxelNames, (std::vector<std::string>{"Grass", "Stone", "Water"}));
    EXPECT_EQ(data.ItemNames, (std::vector<std::string>{"Torch", "Apple"}));
    ASSERT_EQ(data.Chunks.size(), 2u);
    EXPECT_EQ(data.Chunks[0].LightSources,
              (std::vector<LightSourceRecord>{{5, 0, 14}, {6, WORLD_FILE_NO_ITEM, 10}}));
    EXPECT_EQ(data.Chunks[0].DroppedItems,
              (std::vector<DroppedItemRecord>{{1, {1.0f, 2.0f, 3.0f}, 4.0f}, {0, {}, 1.0f}}));
    // Stone keeps index 1 from the first chunk, and water is new and gets 2.
    EXPECT_EQ(data.Chunks[1].Runs[0].KindIndex, 1);
    EXPECT_EQ(data.Chunks[1].Runs[1].KindIndex, 2);
}

} // namespace
} // namespace hm
