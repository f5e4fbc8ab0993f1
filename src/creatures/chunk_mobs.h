// A chunk's creature list: adding and removing keep the chunk's flag and its saved state right.
#pragma once

namespace hm {

class Enemy;
class WorldChunk;

// Appends the creature, marks the chunk as holding creatures and as changed, so the world
// file keeps the flag.
void AddMobToChunk(WorldChunk& chunk, Enemy& mob);
// Takes the creature out if it is there; the flag goes when the last one leaves.
void RemoveMobFromChunk(WorldChunk& chunk, Enemy& mob);
// Live creatures in the chunk's list (entries whose creature is gone are not counted).
int CountMobsInChunk(const WorldChunk& chunk);

} // namespace hm
