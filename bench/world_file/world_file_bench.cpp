// Speed and size of the world file per terrain chunk: encoding a chunk's voxels into its record
// bytes, decoding them back into voxels, and reading and writing a whole file of such chunks.
// The chunks are 3,125 generated terrain chunks: 25 x 25 columns, five chunks each from deep
// ground through the surface into the air, as a played world's modified chunks would be.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/res/resources.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/terrain/terrain_generator.h"
#include "platform/voxel/world_file/detail/binary_reader.h"
#include "platform/voxel/world_file/detail/binary_writer.h"
#include "platform/voxel/world_file/detail/world_chunk_codec.h"
#include "platform/voxel/world_file/world_file_encoder.h"
#include "platform/voxel/world_file/world_file_reader.h"
#include "platform/voxel/world_file/world_file_writer.h"

namespace {

using namespace hm;

constexpr int COLUMNS = 25;
constexpr int CHUNKS_PER_COLUMN = 5;

struct TerrainSet {
    std::vector<SavedKindInfo> kinds;
    std::vector<std::unique_ptr<ChunkVoxels>> chunks;
    std::vector<Vec3> positions;
    WorldFileData file;                             // all chunks encoded, for the decode side
    std::vector<std::vector<std::uint8_t>> records; // each chunk record's bytes alone
    std::vector<std::uint16_t> kindOfFileIndex;
};

const TerrainSet& Terrain() {
    static const TerrainSet set = [] {
        TerrainSet s;
        const Resources resources = Resources::Default();
        const auto catalogue = VoxelCatalogue::Load(resources);
        WorldDefinition definition = WorldDefinition::LoadByType(
            resources)[static_cast<std::size_t>(WorldGeneratorType::Standart)];
        definition.Seed = 31337;
        const TerrainGenerator generator(definition, *catalogue);
        s.kinds = SavedKindsOf(*catalogue);
        for (int cz = 0; cz < COLUMNS; ++cz) {
            for (int cx = 0; cx < COLUMNS; ++cx) {
                const int surface =
                    generator.TerrainHeight(cx * CHUNK_SIZE + 8, cz * CHUNK_SIZE + 8);
                const int top = std::clamp(surface / CHUNK_SIZE + 1, CHUNKS_PER_COLUMN - 1,
                                           WORLD_HEIGHT_CHUNKS - 1);
                for (int cy = top - CHUNKS_PER_COLUMN + 1; cy <= top; ++cy) {
                    ChunkGenerationInfo info;
                    s.chunks.push_back(generator.Generate({cx, cy, cz}, info));
                    s.positions.push_back(
                        {cx * 16.0f + 8.0f, cy * 16.0f + 8.0f, cz * 16.0f + 8.0f});
                }
            }
        }
        WorldFileEncoder encoder(s.kinds);
        for (std::size_t i = 0; i < s.chunks.size(); ++i) {
            ChunkSaveInput input;
            input.Position = s.positions[i];
            input.Voxels = s.chunks[i].get();
            encoder.AddChunk(input);
        }
        s.file = encoder.Finish();
        std::string error;
        for (const ChunkRecord& record : s.file.Chunks) {
            BinaryWriter out;
            WriteChunkRecord(out, record, s.file.VoxelNames.size(), 0, error);
            s.records.push_back(out.TakeBytes());
        }
        for (const std::string& name : s.file.VoxelNames)
            s.kindOfFileIndex.push_back(catalogue->FindKind(name)->Index);
        return s;
    }();
    return set;
}

// `count` chunk indexes 97 apart, so a short cycle still mixes deep, surface and air chunks.
std::vector<std::size_t> Cycle(std::size_t count) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < count; ++i)
        order.push_back(i * 97 % Terrain().chunks.size());
    return order;
}

// Record bytes per chunk: mean, median, 90th and 99th percentile, as counters.
void ReportChunkSizes(benchmark::State& state) {
    std::vector<double> sizes;
    for (const auto& record : Terrain().records)
        sizes.push_back(static_cast<double>(record.size()));
    std::sort(sizes.begin(), sizes.end());
    const auto at = [&](double q) {
        return sizes[static_cast<std::size_t>(q * (sizes.size() - 1))];
    };
    state.counters["chunks"] = static_cast<double>(sizes.size());
    state.counters["bytes_mean"] = std::accumulate(sizes.begin(), sizes.end(), 0.0) / sizes.size();
    state.counters["bytes_p50"] = at(0.50);
    state.counters["bytes_p90"] = at(0.90);
    state.counters["bytes_p99"] = at(0.99);
}

// Voxels to record bytes: the runs, the state runs and the record written. The argument is
// how many different chunks the loop cycles through: all 3,125 (each read from memory, as in
// a real save) or a few that stay in the cache (the encoder's own cost).
void BM_EncodeTerrainChunk(benchmark::State& state) {
    const TerrainSet& set = Terrain();
    const std::vector<std::size_t> order = Cycle(static_cast<std::size_t>(state.range(0)));
    VoxelNameList names(set.kinds);
    ChunkRecord record;
    BinaryWriter out;
    out.Reserve(64 * 1024);
    std::string error;
    std::size_t i = 0;
    for (auto _ : state) {
        out.Clear();
        const std::size_t chunk = order[i];
        record.Position = set.positions[chunk];
        EncodeChunkVoxels(*set.chunks[chunk], names, record.Runs, record.VoxelStates);
        WriteChunkRecord(out, record, names.Names().size(), 0, error);
        benchmark::DoNotOptimize(out.Bytes().data());
        if (++i == order.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    ReportChunkSizes(state);
}
BENCHMARK(BM_EncodeTerrainChunk)->Arg(3125)->Arg(16)->Unit(benchmark::kMicrosecond);

// The floor under encoding: reading every byte of a chunk's voxels once, from memory.
void BM_ReadChunkVoxelsFloor(benchmark::State& state) {
    const TerrainSet& set = Terrain();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(set.chunks[i]->Voxels.data());
        std::uint64_t sum = 0;
        for (std::size_t at = 0; at + sizeof sum <= sizeof(ChunkVoxels); at += sizeof sum) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + at, sizeof word);
            sum += word;
        }
        benchmark::DoNotOptimize(sum);
        i = (i + 97) % set.chunks.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadChunkVoxelsFloor)->Unit(benchmark::kMicrosecond);

// Record bytes to voxels: the checked read, then every slot filled.
void BM_DecodeTerrainChunk(benchmark::State& state) {
    const TerrainSet& set = Terrain();
    ChunkRecord record;
    ChunkVoxels voxels;
    std::size_t i = 0;
    for (auto _ : state) {
        BinaryReader in(set.records[i]);
        ReadChunkRecord(in, record, set.file.VoxelNames.size(), 0);
        DecodeChunkVoxels(record, set.kindOfFileIndex, voxels);
        benchmark::DoNotOptimize(voxels.Voxels[0]);
        if (++i == set.records.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    ReportChunkSizes(state);
}
BENCHMARK(BM_DecodeTerrainChunk)->Unit(benchmark::kMicrosecond);

// A whole file of the 3,125 chunks, written and read.
void BM_WriteWorldFile(benchmark::State& state) {
    const TerrainSet& set = Terrain();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const WorldFileWriteResult written = WriteWorldFile(set.file);
        bytes = written.Bytes.size();
        benchmark::DoNotOptimize(written.Bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.file.Chunks.size()));
}
BENCHMARK(BM_WriteWorldFile)->Unit(benchmark::kMillisecond);

void BM_ReadWorldFile(benchmark::State& state) {
    const TerrainSet& set = Terrain();
    const std::vector<std::uint8_t> bytes = WriteWorldFile(set.file).Bytes;
    for (auto _ : state) {
        const WorldFileReadResult read = ReadWorldFile(bytes);
        benchmark::DoNotOptimize(read.Data.Chunks.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.file.Chunks.size()));
}
BENCHMARK(BM_ReadWorldFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
