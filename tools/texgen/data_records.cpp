// Lenient reading of the voxel and item records: only the members that choose a picture.
#include "data_records.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hm::texgen {

namespace {

// Reads two folders of JSON files into plain structs for the generator. ReadDataRecords lists each
// folder through JsonFiles, parses each file with ReadJson and picks out a few members with Text.
// A file that fails leaves a line in Problems and the loop goes on, while a missing or wrongly
// typed member just turns into a default.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().filename().string().front() != '.')
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the records, and the face order built from
    // them, the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadJson(const std::filesystem::path& file, nlohmann::json& out, std::string& problem) {
    std::ifstream in(file);
    if (!in) {
        problem = file.string() + ": cannot open";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
    // line together with a valid document that is not an object.
    out = nlohmann::json::parse(text.str(), nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        problem = file.string() + ": not a JSON object";
        return false;
    }
    return true;
}

std::string Text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string WithoutPngExtension(std::string path) {
    // "Textures/Icons/Apple.png" loses its ending; a bare ".png" is left alone, as nothing would
    // remain.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0)
        path.resize(path.size() - 4);
    return path;
}

} // namespace

DataRecords ReadDataRecords(const std::filesystem::path& dataDir) {
    DataRecords records;
    for (const auto& file : JsonFiles(dataDir / "Voxels")) {
        nlohmann::json json;
        std::string problem;
        if (!ReadJson(file, json, problem)) {
            records.Problems.push_back(problem);
            continue;
        }
        VoxelLook look;
        look.Name = file.stem().string();
        if (const auto textures = json.find("Textures");
            textures != json.end() && textures->is_object()) {
            look.Top = Text(*textures, "Top");
            look.Side = Text(*textures, "Side");
            look.Bottom = Text(*textures, "Bottom");
        }
        // Enumerations are written by member name; a number is accepted as well.
        std::string renderType = Text(json, "RenderType");
        // Text gave an empty string for a number, so the number is translated here: 1 to Cutout, 3
        // to CustomModel, others to no type.
        if (const auto number = json.find("RenderType");
            number != json.end() && number->is_number_integer())
            renderType =
                number->get<int>() == 1 ? "Cutout" : (number->get<int>() == 3 ? "CustomModel" : "");
        const auto solid = json.find("IsSolid");
        // Solid unless IsSolid is exactly false, so a Cutout kind without that member is not a
        // cross.
        const bool isSolid = solid == json.end() || !solid->is_boolean() || solid->get<bool>();
        look.IsCross = renderType == "Cutout" && !isSolid;
        look.IsModel = renderType == "CustomModel";
        records.Voxels.push_back(std::move(look));
    }
    for (const auto& file : JsonFiles(dataDir / "Items")) {
        nlohmann::json json;
        std::string problem;
        if (!ReadJson(file, json, problem)) {
            records.Problems.push_back(problem);
            continue;
        }
        ItemLook look;
        look.Name = file.stem().string();
        look.Title = Text(json, "title");
        look.Icon = WithoutPngExtension(Text(json, "icon"));
        look.VoxelKind = Text(json, "voxelType");
        records.Items.push_back(std::move(look));
    }
    return records;
}

} // namespace hm::texgen
