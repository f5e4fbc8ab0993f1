// PlacedObjectKey: building the two key forms.
#include "items/placed_object_key.h"

#include "platform/voxel/types/game_mode.h"

namespace hm {

namespace {

// Builds the stem both key forms share: world, mode and record name in that order. Records are
// found by exact text, so changing the order or the parts here would lose those already stored.
std::string Prefix(const WorldIdentity& world, std::string_view recordName) {
    std::string key = world.WorldName;
    key += GameModeName(world.Mode);
    key += recordName;
    return key;
}

} // namespace

std::string PlacedObjectKey::Documented(const WorldIdentity& world, std::string_view recordName,
                                        int voxelIndex) {
    return Prefix(world, recordName) + std::to_string(voxelIndex);
}

std::string PlacedObjectKey::InChunk(const WorldIdentity& world, std::string_view recordName,
                                     ChunkCoord chunk, int voxelIndex) {
    std::string key = Prefix(world, recordName);
    key += '@';
    // The separators keep the numbers apart: without them chunks 1,23,4 and 12,3,4 would both read
    // "1234".
    key += std::to_string(chunk.x);
    key += ',';
    key += std::to_string(chunk.y);
    key += ',';
    key += std::to_string(chunk.z);
    key += '#';
    key += std::to_string(voxelIndex);
    return key;
}

} // namespace hm
