// The stand-in world: generation on workers, insertion nearest first on the main thread.
#include "app/client/generated_world.h"

#include <algorithm>
#include <vector>

#include "app/client/player_view.h"
#include "app/client/world_presenter.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace hm {

VoxelWorld* SceneWorldSource::World() {
    return VoxelWorld::Of(_engine->ActiveScene());
}

void SceneWorldSource::Follow(const DVec3& viewer, int distance) {
    VoxelWorld* world = World();
    if (world == nullptr)
        return;
    world->VisibleDistance = distance;
    // A controlled player moves itself; only a bare one is carried along under the viewer.
    if (ActivePlayerController(*world) != nullptr)
        return;
    if (GameObject* player = world->PlayerObject.Get())
        player->GetTransform().SetPosition(
            world->ToScenePosition(viewer - DVec3(0.0, EYE_HEIGHT, 0.0)));
}

DVec3 SceneWorldSource::StartPosition() {
    VoxelWorld* world = World();
    if (world == nullptr)
        return {0.5, 80.0, 0.5};
    if (GameObject* player = world->PlayerObject.Get())
        return world->ToWorldPosition(player->GetTransform().Position()) +
               DVec3(0.0, EYE_HEIGHT, 0.0);
    return {0.5, world->GetTerrainHeight(0, 0, true) + EYE_HEIGHT, 0.5};
}

GeneratedWorld::GeneratedWorld(std::shared_ptr<const VoxelCatalogue> catalogue,
                               const WorldDefinition& definition, WorkerPool::Group& pool)
    : _world(std::move(catalogue)), _pool(pool),
      _results(std::make_shared<ResultQueue<Generated>>()) {
    _world.SetWorldDefinition(definition);
    _world.ApplyWorldDefinition();
}

GeneratedWorld::~GeneratedWorld() {
    // Jobs hold the queue and the generator by shared pointer, so a job still running when
    // the world goes finds both alive; its result is simply never taken.
    _results->Clear();
}

DVec3 GeneratedWorld::SpawnPoint(int x, int z) const {
    const int ground = _world.GetTerrainHeight(x, z, true);
    return {x + 0.5, ground + 1.7, z + 0.5};
}

void GeneratedWorld::Follow(const DVec3& viewer, int distance) {
    const ChunkCoord centre = ChunkOfPosition(viewer);
    const int load = distance + 1; // one ring more, so the visible edge meshes with neighbours

    for (Generated& g : _results->Take(INSERTS_PER_FRAME)) {
        _inFlight.erase(g.Coord);
        if (std::max(std::abs(g.Coord.x - centre.x), std::abs(g.Coord.z - centre.z)) <= load + 1)
            _world.InsertGeneratedChunk(g.Coord, std::move(g.Voxels), g.Info);
    }

    // Columns nearest the viewer first, in a circle as the scene's streaming does; above the
    // highest terrain row there is only sky, which needs no chunk to be drawn.
    std::vector<std::pair<int, ChunkCoord>> wanted;
    const int top = TopChunkRow(_world);
    for (int dz = -load; dz <= load; ++dz) {
        for (int dx = -load; dx <= load; ++dx) {
            if (dx * dx + dz * dz > load * load)
                continue;
            for (int y = 0; y <= top; ++y) {
                const ChunkCoord c{centre.x + dx, y, centre.z + dz};
                if (_world.GetChunk(c) != nullptr || _inFlight.count(c) != 0)
                    continue;
                wanted.push_back({dx * dx + dz * dz + std::abs(y - centre.y), c});
            }
        }
    }
    std::sort(wanted.begin(), wanted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Enough queued to keep every worker fed without piling up work the viewer may walk away from.
    const std::size_t budget = _pool.ThreadCount() * 8;
    for (const auto& [_, coord] : wanted) {
        if (_inFlight.size() >= budget)
            break;
        _inFlight.insert(coord);
        _pool.Submit([generator = _world.Generator(), results = _results, coord] {
            Generated g{coord, nullptr, {}};
            g.Voxels = generator->Generate(coord, g.Info);
            results->Push(std::move(g));
        });
    }

    // Chunks two rings past the loaded square go, so walking back and forth does not thrash.
    std::vector<ChunkCoord> far;
    for (WorldChunk* chunk : _world.Chunks()) {
        const ChunkCoord c = chunk->Coord();
        if (std::max(std::abs(c.x - centre.x), std::abs(c.z - centre.z)) > load + 2)
            far.push_back(c);
    }
    for (const ChunkCoord& c : far)
        _world.RemoveChunk(c);
}

bool GeneratedWorld::Dig(const Rayd& ray, double reach) {
    VoxelHit hit;
    if (!_world.RayCast(ray, hit, reach))
        return false;
    return _world.SetVoxelKind(hit.voxel, 0);
}

} // namespace hm
