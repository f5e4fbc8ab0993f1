// ChunkDataSaver: the creatures of chunks out of view, kept as records, brought back when their
// chunk comes into view again, and written with the world as "ChunkData".
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/math/math.h"
#include "platform/voxel/types/voxel_coords.h"
#include "worlds/world_data_struct.h"

namespace hm {

class Enemy;
class VoxelWorld;
class WorldChunk;

// One creature of a chunk, or a marker for a chunk without a creature list.
struct ChunkData {
    Point3 Position;
    Point3 Rotation;
    Point3 Scale;
    std::string NameInPool;
    Point3 ChunkPosition;
    bool IsNotEmpty = false;
    int Health = 0;

    bool IsMarker() const { return Position.X == 0.0f && Position.Y == 0.0f && Position.Z == 0.0f; }

    template <class V>
    void Describe(V& v) {
        v("Position", Position);
        v("Rotation", Rotation);
        v("Scale", Scale);
        v("NameInPool", NameInPool);
        v("ChunkPosition", ChunkPosition);
        v("IsNotEmpty", IsNotEmpty);
        v("Health", Health);
    }
};

// Sits on a persistent object of the world scene (its template carries the save marker).
class ChunkDataSaver : public Component {
public:
    static constexpr std::string_view SAVE_LOAD_KEY = "ChunkData";
    static constexpr std::string_view TEMPLATE_PATH = "Prefabs/ChunkDataSaver";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSaveGame(SaveDictionary& dictionary) override;
    void OnLoadGame(const SaveDictionary& dictionary) override;

    void OnChunkExitVisibleDistance(WorldChunk& chunk);
    void OnChunkEnterVisibleDistance(WorldChunk& chunk);

    static Point3 ConvertVector3ToPoint3(const Vec3& vector) { return Point3(vector); }
    static Vec3 ConvertPoint3ToVector3(const Point3& point) { return {point.X, point.Y, point.Z}; }

    // Records waiting for their chunk to come into view, by chunk (for the dump and tests).
    const std::unordered_map<ChunkCoord, std::vector<ChunkData>, ChunkCoordHash>&
    CurrentMobsData() const {
        return _currentMobsData;
    }

private:
    ChunkData Record(const Enemy& mob, const WorldChunk& chunk) const;
    Point3 ChunkCentre(const WorldChunk& chunk) const;
    VoxelWorld* World();

    VoxelWorld* _env = nullptr;
    // Keyed by place, not by chunk object: a chunk that leaves memory and is generated again
    // is a new object at the same place, and its creatures belong to it.
    std::unordered_map<ChunkCoord, std::vector<ChunkData>, ChunkCoordHash> _currentMobsData;
    Subscription _exit;
    Subscription _enter;
};

} // namespace hm
