// Chunk membership of creatures.
#include "creatures/chunk_mobs.h"

#include <algorithm>

#include "creatures/enemy.h"
#include "platform/voxel/world/world_chunk.h"

namespace hm {

namespace {
// Keeps a chunk's list of creature references in step with its flags. The list is created by the
// first add and stays in place once emptied, while IsNotEmpty follows whether it has entries.
// Adding does not look for duplicates, so callers add a creature once per stay.
constexpr std::size_t INITIAL_MOBS_CAPACITY = 4;
} // namespace

void AddMobToChunk(WorldChunk& chunk, Enemy& mob) {
    if (!chunk.Mobs) {
        chunk.Mobs.emplace();
        chunk.Mobs->reserve(INITIAL_MOBS_CAPACITY);
    }
    chunk.Mobs->push_back(Ref<Component>(mob));
    chunk.IsNotEmpty = true;
    // Saved, not redrawn: the voxels did not change.
    chunk.IsModified = true;
}

void RemoveMobFromChunk(WorldChunk& chunk, Enemy& mob) {
    if (chunk.Mobs) {
        auto& mobs = *chunk.Mobs;
        // Entries are matched by object identity, and just the first match is erased; a creature
        // not in the list leaves it unchanged.
        const auto it = std::find_if(mobs.begin(), mobs.end(),
                                     [&mob](const Ref<Component>& m) { return m.Get() == &mob; });
        if (it != mobs.end())
            mobs.erase(it);
        if (mobs.empty())
            chunk.IsNotEmpty = false;
    }
    // Saved, not redrawn: the voxels did not change.
    chunk.IsModified = true;
}

int CountMobsInChunk(const WorldChunk& chunk) {
    if (!chunk.Mobs)
        return 0;
    return static_cast<int>(
        std::count_if(chunk.Mobs->begin(), chunk.Mobs->end(),
                      [](const Ref<Component>& m) { return m.Get() != nullptr; }));
}

} // namespace hm
