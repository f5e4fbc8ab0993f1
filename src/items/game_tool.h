// GameTool: the base of every placed interactive object (chest, backpack, workbench, cooking
// place, TNT, bed, furniture): what a double tap does, saving and loading its own record, and
// finding the voxel that holds it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/voxel/items/item_stack.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

class Scene;
class VoxelWorld;

// The voxel that contains a placed object: its chunk and its index within the chunk.
struct VoxelPlace {
    ChunkCoord Chunk;
    int VoxelIndex = -1;
};

class GameTool : public Component {
public:
    // Without a world the running voxel world is used (it may wake after this object).
    explicit GameTool(VoxelWorld* world = nullptr) : _world(world) {}

    // A double tap on the object.
    virtual void Action() {}
    virtual void Save() {}
    virtual void Load() {}

    // The first catalogue item whose asset name is `title`, as a stack of 1, or the empty
    // stack.
    ItemStack GetItemFromBase(std::string_view title) const;

    // Saves every placed object of the scene; the world's save calls it.
    static void SaveAll(const Scene& scene);

    // The application losing focus or being paused saves the world, and the objects with it.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;

protected:
    VoxelWorld* World() const;
    // The voxel holding the object's position (scene position moved by the origin pivot);
    // absent while its chunk does not exist, unless `createChunk` may make it.
    std::optional<VoxelPlace> FindVoxelPlace(bool createChunk) const;

    // The record's text: under the chunk key, else under the documented key, which is then
    // moved to the chunk key so that no other object at the same index loads it too. Absent
    // when neither exists or no world is being played.
    std::optional<std::string> ReadRecord(std::string_view recordName, const VoxelPlace& place);
    void WriteRecord(std::string_view recordName, const VoxelPlace& place, std::string_view text);
    // A stored text that does not read is kept under its key followed by ".corrupt" (or
    // ".corrupt.2", ...) before anything can overwrite it, with a warning naming both.
    void KeepDamagedRecord(std::string_view recordName, const VoxelPlace& place,
                           std::string_view text, std::string_view reason);

private:
    VoxelWorld* _world;
};

} // namespace hm
