// The persistent-store keys of the records that placed objects keep (chests, cooking places).
#pragma once

#include <string>
#include <string_view>

#include "items/played_world.h"
#include "platform/voxel/types/voxel_coords.h"

namespace hm {

struct PlacedObjectKey {
    // World name, mode name, record name and the voxel's index within its chunk, joined
    // without separators: "W" "SurvivalMode" "ChestData" "1234". Objects at the same index in
    // different chunks share it, so it is only read, as the fallback for records stored so.
    static std::string Documented(const WorldIdentity& world, std::string_view recordName,
                                  int voxelIndex);
    // The key records are written under: the documented key's parts with the chunk named
    // before the index, "W" "SurvivalMode" "ChestData" "@" "3,-1,0" "#" "1234". The part after
    // the last record name is "@x,y,z#i" and holds no letters, so two objects of different
    // places, worlds or modes never share a key, and none equals a documented key.
    static std::string InChunk(const WorldIdentity& world, std::string_view recordName,
                               ChunkCoord chunk, int voxelIndex);
};

} // namespace hm
