// Writes every generated picture and the asset manifest under one output folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hm::texgen {

struct GeneratorReport {
    int FaceCount = 0;
    int IconCount = 0;
    int SpriteCount = 0; // interface sprites, icons not counted
    int SkinCount = 0;
    // Names drawn from a guess (no recipe), unreadable records, unsafe icon paths: each line
    // says which file or name and why.
    std::vector<std::string> Warnings;
};

// The files written (resource paths under `outputDir`):
//   Textures/Voxels/<face>.png    one 16x16 tile per face
//   Textures/VoxelFaces.png       every face stacked, in manifest order
//   Textures/Icons/<name>.png, Textures/UI/<name>.png, Textures/Atlas.png
//   Textures/Skins/<name>.png     64x64 box-model skins
//   Textures/Manifest.json
// `dataDir` is the source data root whose Voxels/ and Items/ records add faces and icons.
// Throws std::runtime_error naming the file when a file cannot be written.
GeneratorReport GenerateAssets(const std::filesystem::path& outputDir,
                               const std::filesystem::path& dataDir);

} // namespace hm::texgen
