// The per-world records of chests and cooking places in the key store, found by the world's name
// and mode so that renaming a world takes them along and deleting it removes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/voxel/types/game_mode.h"

namespace hm {

class KeyValueStore;

// Keys written by placed objects of that world: name, mode name, "ChestData" or "CookData",
// then only the place part (a voxel index, or "@x,y,z#index"). The place part holds no letters,
// so a world whose name merely begins with this one's never matches.
std::vector<std::string> WorldRecordKeys(const KeyValueStore& store, std::string_view worldName,
                                         GameMode mode);
// Moves every record of (oldName, mode) under newName, replacing any there; values keep their
// text exactly.
void MoveWorldRecords(KeyValueStore& store, std::string_view oldName, std::string_view newName,
                      GameMode mode);
void DeleteWorldRecords(KeyValueStore& store, std::string_view worldName, GameMode mode);

} // namespace hm
