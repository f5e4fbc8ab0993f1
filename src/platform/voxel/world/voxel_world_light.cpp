// Sunlight and torch light: breadth-first fills and removals across chunk borders.
//
// Rules, for both channels: light entering a voxel loses max(1, opacity); opacity 15 stops it.
// Sunlight at full strength falls straight down through clear voxels without loss, which is
// what makes open columns fully lit and the space under an overhang dimmer.
#include <algorithm>
#include <utility>

#include "platform/voxel/world/voxel_world.h"

namespace hm {

namespace {

// Index of the downward face in the order Step switches on; JoinChunkLight compares its face loop
// with it, so the two must stay in step.
constexpr int DOWN = 2;

// Even a clear voxel costs one level, so light fades with distance and every fill comes to an end.
// Opacity 0 and 1 both cost 1, opacity 3 costs 3.
inline int Loss(std::uint8_t opacity) {
    return opacity == 0 ? 1 : opacity;
}

// Light lives in a plane of its own, so the fills read and write only that byte of a slot.
inline int Get(const WorldChunk& chunk, int index, bool sun) {
    const std::uint8_t light = chunk.LightAt(index);
    // Sunlight sits in the low four bits and torch light in the high four: 0x7F is torch 7 and sun
    // 15.
    return sun ? (light & 0x0F) : (light >> 4);
}

// Replaces one channel and keeps the other. `level` must already lie in 0 to 15, because it is not
// masked here: a sun level of 16 would set the lowest torch bit.
inline void Put(WorldChunk& chunk, int index, bool sun, int level) {
    const std::uint8_t light = chunk.LightAt(index);
    chunk.SetLight(index, sun ? static_cast<std::uint8_t>((light & 0xF0) | level)
                              : static_cast<std::uint8_t>((light & 0x0F) | (level << 4)));
}

// Moves (chunk, index) one voxel in direction `dir` (the ChunkFace order); false when the
// next voxel's chunk is not loaded.
inline bool Step(WorldChunk*& chunk, int& index, int dir) {
    // An index is x + z * CHUNK_SIZE + y * CHUNK_AREA. Crossing a border swaps the chunk and wraps
    // that one coordinate to the opposite side. When the result is false, `chunk` is null and
    // `index` has already been wrapped, so callers must use neither.
    switch (dir) {
    case 0:
        if ((index & CHUNK_MASK) == 0) {
            chunk = chunk->Neighbor(ChunkFace::NegX);
            index += CHUNK_MASK;
        } else {
            index -= 1;
        }
        break;
    case 1:
        if ((index & CHUNK_MASK) == CHUNK_MASK) {
            chunk = chunk->Neighbor(ChunkFace::PosX);
            index -= CHUNK_MASK;
        } else {
            index += 1;
        }
        break;
    case 2:
        if (index < CHUNK_AREA) {
            chunk = chunk->Neighbor(ChunkFace::NegY);
            index += CHUNK_VOLUME - CHUNK_AREA;
        } else {
            index -= CHUNK_AREA;
        }
        break;
    case 3:
        if (index >= CHUNK_VOLUME - CHUNK_AREA) {
            chunk = chunk->Neighbor(ChunkFace::PosY);
            index -= CHUNK_VOLUME - CHUNK_AREA;
        } else {
            index += CHUNK_AREA;
        }
        break;
    case 4:
        if (((index >> CHUNK_SHIFT) & CHUNK_MASK) == 0) {
            chunk = chunk->Neighbor(ChunkFace::NegZ);
            index += CHUNK_MASK * CHUNK_SIZE;
        } else {
            index -= CHUNK_SIZE;
        }
        break;
    default:
        if (((index >> CHUNK_SHIFT) & CHUNK_MASK) == CHUNK_MASK) {
            chunk = chunk->Neighbor(ChunkFace::PosZ);
            index -= CHUNK_MASK * CHUNK_SIZE;
        } else {
            index += CHUNK_SIZE;
        }
        break;
    }
    return chunk != nullptr;
}

// Calls visit(chunk, index, isDown) for the six neighbours of a voxel that lie in loaded chunks.
template <class Visit>
inline void ForEachNeighbor(WorldChunk* chunk, int index, Visit&& visit) {
    // Takes the index apart once, so that each direction needs only a border test and a fixed
    // offset. Only the visit to the voxel below passes true, which lets the sunlight rules
    // recognise a straight fall.
    const int x = index & CHUNK_MASK;
    const int z = (index >> CHUNK_SHIFT) & CHUNK_MASK;
    const int y = index >> (2 * CHUNK_SHIFT);
    if (x > 0)
        visit(chunk, index - 1, false);
    else if (WorldChunk* n = chunk->Neighbor(ChunkFace::NegX))
        visit(n, index + CHUNK_MASK, false);
    if (x < CHUNK_MASK)
        visit(chunk, index + 1, false);
    else if (WorldChunk* n = chunk->Neighbor(ChunkFace::PosX))
        visit(n, index - CHUNK_MASK, false);
    if (z > 0)
        visit(chunk, index - CHUNK_SIZE, false);
    else if (WorldChunk* n = chunk->Neighbor(ChunkFace::NegZ))
        visit(n, index + CHUNK_MASK * CHUNK_SIZE, false);
    if (z < CHUNK_MASK)
        visit(chunk, index + CHUNK_SIZE, false);
    else if (WorldChunk* n = chunk->Neighbor(ChunkFace::PosZ))
        visit(n, index - CHUNK_MASK * CHUNK_SIZE, false);
    if (y > 0)
        visit(chunk, index - CHUNK_AREA, true);
    else if (WorldChunk* n = chunk->Neighbor(ChunkFace::NegY))
        visit(n, index + (CHUNK_VOLUME - CHUNK_AREA), true);
    if (y < CHUNK_MASK)
        visit(chunk, index + CHUNK_AREA, false);
    else if (WorldChunk* n = chunk->Neighbor(ChunkFace::PosY))
        visit(n, index - (CHUNK_VOLUME - CHUNK_AREA), false);
}

// Spreads light outward from the queued voxels until nothing gets brighter. The strength is read
// from the chunk when a node's turn comes, not from the node, so callers may queue seeds with
// level 0, and a seed that was darkened in the meantime spreads only what it still has.
template <bool SUN, class Node>
void FloodAdd(std::vector<Node>& queue, const std::uint8_t* opacity) {
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const Node node = queue[head];
        // A chunk whose light plane is shared gets its own only when its light really changes.
        const int level = Get(*node.chunk, node.index, SUN);
        // A step costs at least 1, so a voxel at level 1 has nothing left to give.
        if (level <= 1)
            continue;
        ForEachNeighbor(node.chunk, node.index, [&](WorldChunk* chunk, int index, bool down) {
            const std::uint8_t o = opacity[chunk->KindAt(index)];
            if (o >= LIGHT_MAX)
                return;
            // From level 14, a clear neighbour gets 13 and one of opacity 3 gets 11. Sunlight at
            // 15 stays 15 when it drops into a clear voxel, but becomes 14 when it goes sideways.
            const int next =
                (SUN && down && level == LIGHT_MAX && o == 0) ? LIGHT_MAX : level - Loss(o);
            // Only a real gain is stored and queued, which ends the loop. It also discards
            // negative results, such as level 3 entering opacity 5, before they could reach Put or
            // the narrowing cast.
            if (next > Get(*chunk, index, SUN)) {
                Put(*chunk, index, SUN, next);
                chunk->IsDirty = true;
                queue.push_back(
                    {chunk, static_cast<std::uint16_t>(index), static_cast<std::uint8_t>(next)});
            }
        });
    }
    queue.clear();
}

// Darkens all that was lit through the queued voxels. The caller must have set those voxels to 0
// and put their former level in the node, since the chunk no longer holds it. Lights met on the
// way that have another origin are collected in `addQueue`; the gap stays dark until the caller
// runs the matching FloodAdd.
template <bool SUN, class Node, class OwnLight>
void FloodRemove(std::vector<Node>& removeQueue, std::vector<Node>& addQueue, OwnLight&& ownLight) {
    for (std::size_t head = 0; head < removeQueue.size(); ++head) {
        const Node node = removeQueue[head];
        const int level = node.level;
        ForEachNeighbor(node.chunk, node.index, [&](WorldChunk* chunk, int index, bool down) {
            const int neighbor = Get(*chunk, index, SUN);
            if (neighbor == 0)
                return;
            // A dimmer neighbour may have been lit from here, so it goes dark. One as bright or
            // brighter must have another source. With a removed level of 14, a neighbour at 13 is
            // cleared and one at 14 becomes a seed. Falling sunlight is the exception: 15 below 15
            // is not dimmer, yet it came from above, and without this test a newly covered column
            // would stay lit.
            const bool fedByThis =
                neighbor < level || (SUN && down && level == LIGHT_MAX && neighbor == LIGHT_MAX);
            if (!fedByThis) {
                addQueue.push_back({chunk, static_cast<std::uint16_t>(index),
                                    static_cast<std::uint8_t>(neighbor)});
                return;
            }
            Put(*chunk, index, SUN, 0);
            chunk->IsDirty = true;
            // The node carries the level the neighbour had before it was cleared, which the next
            // ring is compared with.
            removeQueue.push_back(
                {chunk, static_cast<std::uint16_t>(index), static_cast<std::uint8_t>(neighbor)});
            if constexpr (!SUN) {
                // A light of its own survives the darkening and shines again.
                const std::uint8_t own = ownLight(*chunk, index);
                if (own > 0) {
                    Put(*chunk, index, SUN, own);
                    addQueue.push_back({chunk, static_cast<std::uint16_t>(index), own});
                }
            }
        });
    }
    removeQueue.clear();
}

} // namespace

// A voxel can shine through its kind and through an entry in the chunk's LightSources; the
// stronger one counts. `level` is overwritten in every case and is 0 when the result is false.
bool VoxelWorld::IsTorchSource(const WorldChunk& chunk, int index, std::uint8_t& level) const {
    level = _emission[chunk.KindAt(index)];
    for (const LightSource& source : chunk.LightSources) {
        if (source.VoxelIndex == index)
            level = std::max(level, source.Level);
    }
    return level > 0;
}

// Turns the runtime flag into a template argument, so the inner loop does not test the channel for
// each neighbour. Nodes do not record their channel, so a queue must be filled and drained for one
// channel at a time.
void VoxelWorld::PropagateAdd(std::vector<LightNode>& queue, bool sun) {
    if (sun)
        FloodAdd<true>(queue, _opacity.data());
    else
        FloodAdd<false>(queue, _opacity.data());
}

void VoxelWorld::PropagateRemove(std::vector<LightNode>& removeQueue,
                                 std::vector<LightNode>& addQueue, bool sun) {
    // Looks the source up at the moment of darkening, so a light that is being removed must be
    // gone from LightSources before the flood starts. Only the torch version calls it.
    auto own = [this](const WorldChunk& chunk, int index) {
        std::uint8_t level = 0;
        IsTorchSource(chunk, index, level);
        return level;
    };
    if (sun)
        FloodRemove<true>(removeQueue, addQueue, own);
    else
        FloodRemove<false>(removeQueue, addQueue, own);
}

bool VoxelWorld::AddTorchLight(const IVec3& voxel, std::uint8_t level, const ItemDefinition* item) {
    if (!IsVoxelYInWorld(voxel.y))
        return false;
    WorldChunk* chunk = _chunks.Find(ChunkOfVoxel(voxel));
    if (chunk == nullptr)
        return false;
    // Has to fit the four bits of the torch channel.
    level = std::min<std::uint8_t>(level, LIGHT_MAX);
    const int index = LocalIndexOfVoxel(voxel);
    auto existing = std::find_if(chunk->LightSources.begin(), chunk->LightSources.end(),
                                 [&](const LightSource& s) { return s.VoxelIndex == index; });
    if (existing != chunk->LightSources.end()) {
        // FloodAdd can only raise light, so a weaker source cannot simply overwrite a stronger
        // one. RemoveTorchLight erases the entry, which invalidates `existing`; the second call
        // then finds no entry and inserts one, so this recurses only once.
        if (existing->Level > level) {
            RemoveTorchLight(voxel); // a dimmer replacement: darken first, then relight
            return AddTorchLight(voxel, level, item);
        }
        existing->Level = level;
        existing->Item = item;
    } else {
        chunk->LightSources.push_back({index, level, item});
    }
    chunk->IsModified = true;
    // The source is recorded even if the voxel is already bright enough. A torch of 10 placed
    // where 12 shines changes no light now, but FloodRemove finds it and restores 10 when the
    // brighter light goes.
    if (Get(*chunk, index, false) < level) {
        Put(*chunk, index, false, level);
        chunk->IsDirty = true;
        _lightAdd.push_back({chunk, static_cast<std::uint16_t>(index), level});
        PropagateAdd(_lightAdd, false);
    }
    return true;
}

bool VoxelWorld::RemoveTorchLight(const IVec3& voxel) {
    if (!IsVoxelYInWorld(voxel.y))
        return false;
    WorldChunk* chunk = _chunks.Find(ChunkOfVoxel(voxel));
    if (chunk == nullptr)
        return false;
    const int index = LocalIndexOfVoxel(voxel);
    const auto removed = std::erase_if(chunk->LightSources,
                                       [&](const LightSource& s) { return s.VoxelIndex == index; });
    // Only placed sources can be removed here. A voxel that shines through its kind alone yields
    // false and keeps its light.
    if (removed == 0)
        return false;
    chunk->IsModified = true;
    const int old = Get(*chunk, index, false);
    Put(*chunk, index, false, 0);
    chunk->IsDirty = true;
    _lightRemove.push_back(
        {chunk, static_cast<std::uint16_t>(index), static_cast<std::uint8_t>(old)});
    PropagateRemove(_lightRemove, _lightAdd, false);
    // The flood restores the own light of voxels it darkens, but the starting voxel was cleared
    // before it and is skipped as dark. If its kind emits light too, that has to be put back here,
    // before the shared refill.
    std::uint8_t own = 0;
    if (IsTorchSource(*chunk, index, own) && own > Get(*chunk, index, false)) {
        Put(*chunk, index, false, own);
        _lightAdd.push_back({chunk, static_cast<std::uint16_t>(index), own});
    }
    PropagateAdd(_lightAdd, false);
    return true;
}

// Repairs both channels after one voxel changed. The chunk must already hold the new kind while
// its light is still the old one; `before` supplies the old kind. A change that alters neither
// opacity nor emission returns without touching light.
void VoxelWorld::UpdateLightAfterEdit(WorldChunk& chunk, int index, const Voxel& before) {
    const std::uint16_t kind = chunk.KindAt(index);
    const std::uint8_t oldOpacity = _opacity[before.Kind];
    const std::uint8_t newOpacity = _opacity[kind];
    const std::uint8_t oldEmission = _emission[before.Kind];
    const std::uint8_t newEmission = _emission[kind];
    if (oldOpacity == newOpacity && oldEmission == newEmission)
        return;
    for (int channel = 0; channel < 2; ++channel) {
        const bool sun = channel == 0;
        const int level = Get(chunk, index, sun);
        // More opacity weakens both channels, less emission only the torch channel. The old light
        // is taken out completely and then refilled: a clear voxel in full sun that becomes
        // opacity 2 goes from 15 to 0 and comes back as 13 from above.
        const bool darker = newOpacity > oldOpacity || (!sun && newEmission < oldEmission);
        if (darker && level > 0) {
            Put(chunk, index, sun, 0);
            _lightRemove.push_back(
                {&chunk, static_cast<std::uint16_t>(index), static_cast<std::uint8_t>(level)});
            PropagateRemove(_lightRemove, _lightAdd, sun);
        }
        // Whatever shines next to the voxel may now reach into or through it.
        for (int dir = 0; dir < CHUNK_FACE_COUNT; ++dir) {
            WorldChunk* n = &chunk;
            int ni = index;
            // Needed when the voxel became clearer, since then no removal has collected any seeds.
            // If a block under open sky is dug away, the voxel above is queued with its 15 and the
            // light falls into the hole. Level 0 in the node is fine because FloodAdd reads the
            // chunk.
            if (Step(n, ni, dir) && Get(*n, ni, sun) > 1)
                _lightAdd.push_back({n, static_cast<std::uint16_t>(ni), 0});
        }
        if (!sun) {
            std::uint8_t own = 0;
            if (IsTorchSource(chunk, index, own) && own > Get(chunk, index, false)) {
                Put(chunk, index, false, own);
                _lightAdd.push_back({&chunk, static_cast<std::uint16_t>(index), own});
            }
        }
        chunk.IsDirty = true;
        PropagateAdd(_lightAdd, sun);
    }
}

// Sunlight arriving at the top of a column, before the top voxel takes its own loss. A loaded
// chunk above answers from its bottom layer; otherwise the generator's terrain decides.
std::uint8_t VoxelWorld::SkyEntryLight(const WorldChunk& chunk, int x, int z) const {
    if (const WorldChunk* above = chunk.Neighbor(ChunkFace::PosY)) {
        const int bottom = Get(*above, VoxelIndex(x, 0, z), true);
        return bottom == LIGHT_MAX ? LIGHT_MAX : static_cast<std::uint8_t>(std::max(0, bottom - 1));
    }
    // `top` is the first voxel height above this chunk. At the world's ceiling, without a
    // generator, or above anything it can generate, the sky is open.
    const int top = (chunk.Coord().y + 1) * CHUNK_SIZE;
    if (top >= WORLD_HEIGHT || !_generator || top >= _generator->MaxGeneratedHeight())
        return LIGHT_MAX;
    const IVec3 o = ChunkOriginVoxel(chunk.Coord());
    // Water counts as cover like ground does. With `top` at 64, a ground height of 64 leaves the
    // column open, while 70 means it is buried and starts dark.
    const int ground =
        std::max(_generator->TerrainHeight(o.x + x, o.z + z), _generator->WaterLevel());
    return ground <= top ? LIGHT_MAX : 0;
}

// Rebuilds a chunk's light from nothing: old light out, sun columns down, sideways fill, torches,
// then the exchange with the neighbours. The order matters, since each stage starts from what the
// one before it stored.
void VoxelWorld::RelightChunk(WorldChunk& chunk) {
    // Take the old light out of the world first, so neighbours lit from here darken.
    for (int channel = 0; channel < 2; ++channel) {
        const bool sun = channel == 0;
        for (int index = 0; index < CHUNK_VOLUME; ++index) {
            const int level = Get(chunk, index, sun);
            if (level > 0) {
                Put(chunk, index, sun, 0);
                _lightRemove.push_back(
                    {&chunk, static_cast<std::uint16_t>(index), static_cast<std::uint8_t>(level)});
            }
        }
        // By now the whole channel of this chunk is 0, so the flood only runs outward into
        // neighbouring chunks.
        PropagateRemove(_lightRemove, _lightAdd, sun);
        // Refill only from outside; this chunk's own light is rebuilt below.
        std::erase_if(_lightAdd, [&](const LightNode& n) { return n.chunk == &chunk; });
        PropagateAdd(_lightAdd, sun);
    }

    for (int z = 0; z < CHUNK_SIZE; ++z) {
        for (int x = 0; x < CHUNK_SIZE; ++x) {
            int light = SkyEntryLight(chunk, x, z);
            for (int y = CHUNK_MASK; y >= 0; --y) {
                const int index = VoxelIndex(x, y, z);
                const std::uint8_t o = _opacity[chunk.KindAt(index)];
                // Walking down from 15, clear voxels keep 15, one of opacity 2 leaves 13 and the
                // clear one below it 12. An opaque voxel sets 0, and the lower bound keeps it
                // there for the rest of the column.
                if (o >= LIGHT_MAX)
                    light = 0;
                else if (!(light == LIGHT_MAX && o == 0))
                    light = std::max(0, light - Loss(o));
                Put(chunk, index, true, light);
            }
        }
    }
    for (int index = 0; index < CHUNK_VOLUME; ++index) {
        // The column pass only went straight down; these seeds carry the light sideways, for
        // instance under overhangs.
        if (Get(chunk, index, true) > 1)
            _lightAdd.push_back({&chunk, static_cast<std::uint16_t>(index), 0});
    }
    PropagateAdd(_lightAdd, true);
    for (int index = 0; index < CHUNK_VOLUME; ++index) {
        std::uint8_t own = 0;
        if (IsTorchSource(chunk, index, own)) {
            Put(chunk, index, false, own);
            _lightAdd.push_back({&chunk, static_cast<std::uint16_t>(index), own});
        }
    }
    PropagateAdd(_lightAdd, false);
    chunk.IsDirty = true;
    // Has to come last, as it compares this chunk's border voxels with those of its neighbours.
    JoinChunkLight(chunk);
}

void VoxelWorld::JoinChunkLight(WorldChunk& chunk) {
    // The generator assumed open sky where it made nothing above; a loaded chunk above may
    // say otherwise, and a chunk below may have assumed the same about this one.
    if (WorldChunk* above = chunk.Neighbor(ChunkFace::PosY)) {
        for (int column = 0; column < CHUNK_AREA; ++column) {
            // `column` is also the index of a voxel in the bottom layer, so adding the offset
            // gives the top layer voxel of the same x and z.
            const int topIndex = column + (CHUNK_VOLUME - CHUNK_AREA);
            // A top voxel can hold 15 only if 15 falls into it. If the voxel above is dimmer, the
            // value was an assumption, and removing it at level 15 takes down the full column
            // beneath as well.
            if (Get(chunk, topIndex, true) == LIGHT_MAX && Get(*above, column, true) < LIGHT_MAX) {
                Put(chunk, topIndex, true, 0);
                _lightRemove.push_back({&chunk, static_cast<std::uint16_t>(topIndex), LIGHT_MAX});
            }
        }
    }
    if (WorldChunk* below = chunk.Neighbor(ChunkFace::NegY)) {
        for (int column = 0; column < CHUNK_AREA; ++column) {
            const int topIndex = column + (CHUNK_VOLUME - CHUNK_AREA);
            if (Get(*below, topIndex, true) == LIGHT_MAX && Get(chunk, column, true) < LIGHT_MAX) {
                Put(*below, topIndex, true, 0);
                below->IsDirty = true;
                _lightRemove.push_back({below, static_cast<std::uint16_t>(topIndex), LIGHT_MAX});
            }
        }
    }
    // Seeds found by this removal stay in `_lightAdd`. They belong to sunlight, which is why the
    // loop below has to handle the sun channel first.
    if (!_lightRemove.empty())
        PropagateRemove(_lightRemove, _lightAdd, true);

    // Every voxel pair across a loaded face: the brighter side seeds the fill.
    for (int channel = 0; channel < 2; ++channel) {
        const bool sun = channel == 0;
        for (int face = 0; face < CHUNK_FACE_COUNT; ++face) {
            WorldChunk* neighbor = chunk.Neighbor(static_cast<ChunkFace>(face));
            if (neighbor == nullptr)
                continue;
            for (int a = 0; a < CHUNK_AREA; ++a) {
                int index = 0;
                // The two coordinates within the face: y and z for the X faces, x and z for the Y
                // faces, x and y for the Z faces.
                const int u = a & CHUNK_MASK;
                const int w = a >> CHUNK_SHIFT;
                switch (face) {
                case 0:
                    index = VoxelIndex(0, u, w);
                    break;
                case 1:
                    index = VoxelIndex(CHUNK_MASK, u, w);
                    break;
                case 2:
                    index = VoxelIndex(u, 0, w);
                    break;
                case 3:
                    index = VoxelIndex(u, CHUNK_MASK, w);
                    break;
                case 4:
                    index = VoxelIndex(u, w, 0);
                    break;
                default:
                    index = VoxelIndex(u, w, CHUNK_MASK);
                    break;
                }
                WorldChunk* other = &chunk;
                int otherIndex = index;
                // Works on copies because Step changes its arguments. Its result can be ignored,
                // as the neighbour was found to be loaded above.
                Step(other, otherIndex, face);
                const int mine = Get(chunk, index, sun);
                const int theirs = Get(*other, otherIndex, sun);
                // A difference of 1 is already settled: 8 beside 7 has nothing to add, while 9
                // beside 7 can raise it to 8. Full sunlight going down loses nothing, so there
                // even 15 above 14 needs a seed. The test below is the same seen from the other
                // side, with face 3 as the way up.
                if (mine > theirs + 1 ||
                    (sun && face == DOWN && mine == LIGHT_MAX && theirs < LIGHT_MAX))
                    _lightAdd.push_back({&chunk, static_cast<std::uint16_t>(index), 0});
                if (theirs > mine + 1 ||
                    (sun && face == 3 && theirs == LIGHT_MAX && mine < LIGHT_MAX))
                    _lightAdd.push_back({other, static_cast<std::uint16_t>(otherIndex), 0});
            }
        }
        PropagateAdd(_lightAdd, sun);
    }
}

} // namespace hm
