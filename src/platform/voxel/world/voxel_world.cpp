// VoxelWorld: the chunk store, the world definition and generation entry points.
#include "platform/voxel/world/voxel_world.h"

#include <algorithm>
#include <utility>

namespace hm {

namespace {
// Keeps the set of chunks in memory and brings new ones into it. A coordinate map finds a chunk, a
// flat list serves iteration, and a storage vector parallel to that list owns the objects, so the
// three change together. Generated voxels are linked to their neighbours, joined to the
// surrounding light and then handed to the detail generators, while loaded voxels are relit and
// skip the details. ApplyWorldDefinition has to run before missing chunks can be generated here.
constexpr ChunkCoord FACE_OFFSETS[CHUNK_FACE_COUNT] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                                       {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
// Indexed in the order of FACE_OFFSETS: a neighbour across face 0 (-x) sees this chunk across its
// own face 1 (+x). Reordering one table means reordering the other.
constexpr int OPPOSITE_FACE[CHUNK_FACE_COUNT] = {1, 0, 3, 2, 5, 4};
} // namespace

VoxelWorld::VoxelWorld(std::shared_ptr<const VoxelCatalogue> catalogue)
    : _catalogue(std::move(catalogue)) {
    _opacity.resize(_catalogue->KindCount());
    _emission.resize(_catalogue->KindCount());
    for (std::size_t k = 0; k < _catalogue->KindCount(); ++k) {
        const VoxelKind& kind = _catalogue->Kind(static_cast<std::uint16_t>(k));
        _opacity[k] = kind.Opacity;
        _emission[k] = kind.LightEmission;
    }
}

VoxelWorld::~VoxelWorld() {
    RemoveAllChunks();
}

void VoxelWorld::Awake() {
    GetScene().RegisterSystem<VoxelWorld>(*this);
}

void VoxelWorld::OnDestroy() {
    GetScene().UnregisterSystem<VoxelWorld>(*this);
}

void VoxelWorld::ApplyWorldDefinition() {
    // Built into a local first: if the definition is rejected by an exception, the old generator
    // and its chunks are still in place.
    auto generator = std::make_shared<const TerrainGenerator>(_definition, *_catalogue);
    RemoveAllChunks();
    _generator = std::move(generator);
    // The 32-bit step stops sign extension, so a seed of -1 enters the mix as 0x00000000FFFFFFFF.
    _random.Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(_definition.Seed)) ^
                 0xA0761D6478BD642Full);
}

void VoxelWorld::AddDetailGenerator(DetailGenerator& generator) {
    // A second registration is ignored, otherwise the generator would add its details twice to
    // each chunk.
    if (std::find(_detailGenerators.begin(), _detailGenerators.end(), &generator) !=
        _detailGenerators.end())
        return;
    _detailGenerators.push_back(&generator);
    if (_detailGeneratorsInitialised)
        generator.Init();
}

void VoxelWorld::RemoveDetailGenerator(DetailGenerator& generator) {
    std::erase(_detailGenerators, &generator);
}

void VoxelWorld::RunDetailGenerators(WorldChunk& chunk) {
    if (!_detailGeneratorsInitialised) {
        _detailGeneratorsInitialised = true;
        // Init may register further generators; index, not iterators.
        for (std::size_t i = 0; i < _detailGenerators.size(); ++i)
            _detailGenerators[i]->Init();
    }
    // A generator may remove the chunk it is given. The Ref then reads empty, which ends the loop
    // and keeps the flag below from being written to a destroyed object.
    const Ref<WorldChunk> alive(chunk);
    for (std::size_t i = 0; i < _detailGenerators.size() && alive; ++i)
        _detailGenerators[i]->AddDetail(chunk);
    if (alive)
        chunk.IsPopulated = true;
}

WorldChunk* VoxelWorld::GetOrCreateChunk(ChunkCoord coord) {
    if (WorldChunk* existing = _chunks.Find(coord))
        return existing;
    if (!IsChunkYInWorld(coord.y) || !_generator)
        return nullptr;
    ChunkGenerationInfo info;
    auto voxels = _generator->Generate(coord, info);
    return InsertGeneratedChunk(coord, std::move(voxels), info);
}

WorldChunk* VoxelWorld::InsertGeneratedChunk(ChunkCoord coord, std::unique_ptr<ChunkVoxels> voxels,
                                             const ChunkGenerationInfo& info) {
    // Tested before the conversion below, so voxels for a chunk that already exists are not split
    // into storage for nothing.
    if (WorldChunk* existing = _chunks.Find(coord))
        return existing;
    return InsertGeneratedChunk(coord, voxels ? ChunkStorage(*voxels) : ChunkStorage(), info);
}

WorldChunk* VoxelWorld::InsertGeneratedChunk(ChunkCoord coord, ChunkStorage storage,
                                             const ChunkGenerationInfo& info) {
    if (WorldChunk* existing = _chunks.Find(coord))
        return existing;
    if (!IsChunkYInWorld(coord.y))
        return nullptr;
    auto owned = std::make_unique<WorldChunk>(coord, std::move(storage));
    WorldChunk& chunk = *owned;
    chunk.IsAboveSurface = info.IsAboveSurface;
    chunk.IsDirty = true;
    // Pushed right before InsertChunk pushes the pointer, so both vectors hold the chunk at the
    // same index.
    _chunkStorage.push_back(std::move(owned));
    InsertChunk(chunk);
    JoinChunkLight(chunk);
    RunDetailGenerators(chunk);
    chunk.ShareIfUniform();
    return _chunks.Find(coord);
}

WorldChunk* VoxelWorld::InsertLoadedChunk(ChunkCoord coord, std::unique_ptr<ChunkVoxels> voxels) {
    if (!IsChunkYInWorld(coord.y))
        return nullptr;
    // The existing object stays and only its voxels change, so its list index and neighbour links
    // remain valid.
    if (WorldChunk* existing = _chunks.Find(coord)) {
        existing->AdoptVoxels(std::move(voxels));
        RelightChunk(*existing);
        return existing;
    }
    auto owned = std::make_unique<WorldChunk>(coord, std::move(voxels));
    WorldChunk& chunk = *owned;
    chunk.IsDirty = true;
    // Counts as populated from the start, since detail generators do not run for loaded voxels.
    chunk.IsPopulated = true;
    _chunkStorage.push_back(std::move(owned));
    InsertChunk(chunk);
    RelightChunk(chunk);
    return &chunk;
}

void VoxelWorld::InsertChunk(WorldChunk& chunk) {
    // Read before the push, so it is the slot the chunk is about to take.
    chunk._listIndex = _chunkList.size();
    _chunkList.push_back(&chunk);
    _chunks.Insert(chunk.Coord(), &chunk);
    LinkNeighbors(chunk);
}

void VoxelWorld::LinkNeighbors(WorldChunk& chunk) {
    const ChunkCoord c = chunk.Coord();
    for (int face = 0; face < CHUNK_FACE_COUNT; ++face) {
        const ChunkCoord n{c.x + FACE_OFFSETS[face].x, c.y + FACE_OFFSETS[face].y,
                           c.z + FACE_OFFSETS[face].z};
        WorldChunk* neighbor = _chunks.Find(n);
        chunk._neighbors[static_cast<std::size_t>(face)] = neighbor;
        if (neighbor != nullptr) {
            neighbor->_neighbors[static_cast<std::size_t>(OPPOSITE_FACE[face])] = &chunk;
            neighbor->IsDirty = true; // its border faces may now be hidden or shown
        }
    }
}

void VoxelWorld::UnlinkNeighbors(WorldChunk& chunk) {
    for (int face = 0; face < CHUNK_FACE_COUNT; ++face) {
        if (WorldChunk* neighbor = chunk._neighbors[static_cast<std::size_t>(face)]) {
            neighbor->_neighbors[static_cast<std::size_t>(OPPOSITE_FACE[face])] = nullptr;
            neighbor->IsDirty = true;
        }
        chunk._neighbors[static_cast<std::size_t>(face)] = nullptr;
    }
}

void VoxelWorld::RemoveChunk(ChunkCoord coord) {
    WorldChunk* chunk = _chunks.Find(coord);
    if (chunk == nullptr)
        return;
    // Must come first: neighbours hold raw pointers to this chunk, which would dangle once it is
    // destroyed.
    UnlinkNeighbors(*chunk);
    _chunks.Erase(coord);
    const std::size_t index = chunk->_listIndex;
    const std::size_t last = _chunkList.size() - 1;
    // Taken out of its slot so the last chunk can move in; the object itself is destroyed on
    // return, when map and vectors already agree. Removing index 1 of 4 moves the chunk at 3 into
    // slot 1 and sets its _listIndex to 1.
    std::unique_ptr<WorldChunk> doomed = std::move(_chunkStorage[index]);
    if (index != last) {
        _chunkList[index] = _chunkList[last];
        _chunkStorage[index] = std::move(_chunkStorage[last]);
        _chunkList[index]->_listIndex = index;
    }
    _chunkList.pop_back();
    _chunkStorage.pop_back();
}

void VoxelWorld::RemoveAllChunks() {
    // No unlinking is needed, as every neighbour goes too. The lookups are emptied before the
    // storage frees the chunks they point to.
    _chunks.Clear();
    _chunkList.clear();
    _chunkStorage.clear();
}

} // namespace hm
