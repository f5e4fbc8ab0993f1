// What the texture generator needs from the voxel and item records in data/: the face names
// each voxel kind asks for and the icon each item asks for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hm::texgen {

struct VoxelLook {
    std::string Name; // asset name (file name without .json)
    std::string Top;
    std::string Side;
    std::string Bottom;
    bool IsCross = false; // a cutout kind that is not solid: drawn as crossed quads (plants)
    bool IsModel = false; // drawn by its model template
};

struct ItemLook {
    std::string Name;
    std::string Title;
    std::string Icon;      // resource path of the icon, without extension
    std::string VoxelKind; // the kind the item places, if any
};

struct DataRecords {
    std::vector<VoxelLook> Voxels;
    std::vector<ItemLook> Items;
    // One line per file that could not be read, with its path and the reason; the file is
    // skipped here (the game itself refuses to start with it and names it again).
    std::vector<std::string> Problems;
};

// Reads <data>/Voxels/*.json and <data>/Items/*.json; a missing folder is simply empty.
DataRecords ReadDataRecords(const std::filesystem::path& dataDir);

} // namespace hm::texgen
