// DetailGenerator: game code that adds to every chunk the world generates (creatures, ...).
#pragma once

namespace hm {

class WorldChunk;

// Registered with VoxelWorld::AddDetailGenerator. Both calls come on the main thread: Init once
// before the first chunk, AddDetail once per newly generated chunk (not for chunks read back
// from a world file), after its terrain and light are in the world.
class DetailGenerator {
public:
    virtual ~DetailGenerator() = default;
    virtual void Init() {}
    virtual void AddDetail(WorldChunk& chunk) = 0;
};

} // namespace hm
