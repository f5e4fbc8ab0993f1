// The three preset worlds: a walled medieval village, an island survival camp with a chest of
// starting loot, and a sandbox building ground with every block on show.
#pragma once

#include <map>
#include <string>

#include "world_canvas.h"

namespace hm::worldgen {

// Key-store records a preset brings along (its chest's loot), by full key.
using PresetRecords = std::map<std::string, std::string>;

void BuildMedievalVillage(WorldCanvas& canvas);
void BuildSurvivalIsland(WorldCanvas& canvas, const std::string& worldName, PresetRecords& records);
void BuildSandbox(WorldCanvas& canvas, const VoxelCatalogue& catalogue);

} // namespace hm::worldgen
