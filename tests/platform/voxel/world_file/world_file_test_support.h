// Shared pieces of the world file tests: hex golden bytes, a temporary folder, a small
// catalogue with the kinds and items the format treats specially.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/engine/log.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"

namespace hm::test {

// "0e 10 | 00 00" -> bytes; blanks and '|' only separate, so goldens can be laid out by field.
inline std::vector<std::uint8_t> Hex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // -1 means no first digit is waiting; 0 cannot serve because it is a valid digit.
    int high = -1;
    for (const char c : text) {
        int value = -1;
        if (c >= '0' && c <= '9')
            value = c - '0';
        else if (c >= 'a' && c <= 'f')
            value = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            value = c - 'A' + 10;
        else
            continue;
        // Digits pair up across separators. For "0e", '0' is held as 0, then 'e' (14) completes
        // the byte 0 * 16 + 14 = 14. A single digit left at the end adds no byte.
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
            high = -1;
        }
    }
    return bytes;
}

// The result can be passed back to Hex: bytes 14 and 16 give "0e 10". Comparing such text makes a
// failed golden test readable.
inline std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 15];
    }
    return text;
}

// Collects log lines while alive, so tests can check what was reported and stay quiet.
class LogCapture {
public:
    // The sink holds this object's address, so the capture has to stay where it is until the
    // destructor puts the previous sink back. Nested captures must end in reverse order, or an
    // older sink is restored too early.
    LogCapture() {
        _previous = Log::SetSink([this](LogLevel level, std::string_view line) {
            _lines.push_back((level == LogLevel::Error ? "error: " : "warning: ") +
                             std::string(line));
        });
    }
    ~LogCapture() { Log::SetSink(_previous); }
    // A copy would restore the sink a second time, while the installed sink still pointed at the
    // original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    Log::Sink _previous;
    std::vector<std::string> _lines;
};

// Owns a folder that exists, empty, from construction on and is deleted with everything in it at
// the end of its scope.
class WorldTempFolder {
public:
    WorldTempFolder() {
        // The counter separates folders within one process and the process id separates test
        // programs running at the same time.
        static std::atomic<int> counter{0};
        _path =
            std::filesystem::temp_directory_path() /
            ("hm-worldfile-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so an earlier run that crashed may have left a folder of this
        // name.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~WorldTempFolder() {
        // The overload with an error code does not throw on a file system error, which would end
        // the program from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // Two owners of one path would delete the folder while the other still used it.
    WorldTempFolder(const WorldTempFolder&) = delete;
    WorldTempFolder& operator=(const WorldTempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    // The names in a folder, sorted, for checking what was moved, kept or left behind.
    static std::vector<std::string> Names(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        // With an error code, a missing folder yields no entries instead of an exception, so it
        // looks the same as an empty one.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path _path;
};

// A file that cannot be opened gives an empty vector, so comparing with expected non-empty bytes
// also proves that the file exists.
inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates missing parent folders and replaces old content in place, without going through the
// storage, so tests can plant damaged files.
inline void WriteFileBytes(const std::filesystem::path& path,
                           const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Kinds by index: 1 Stone, 2 Dirt, 3 Grass, 4 Water (renders as water), 5 Chest (custom
// model: one run per voxel), 6 Sand (dynamic: never saved), 7 Marker (not saved).
// Items: Torch, Apple.
struct FileKinds {
    static constexpr std::uint16_t STONE = 1;
    static constexpr std::uint16_t DIRT = 2;
    static constexpr std::uint16_t GRASS = 3;
    static constexpr std::uint16_t WATER = 4;
    static constexpr std::uint16_t CHEST = 5;
    static constexpr std::uint16_t SAND = 6;
    static constexpr std::uint16_t MARKER = 7;
};

// The kinds are added in the order of the FileKinds constants; a new kind belongs at the end of
// both, or the existing indices shift.
inline std::shared_ptr<VoxelCatalogue> MakeFileCatalogue() {
    auto catalogue = std::make_shared<VoxelCatalogue>();
    // The explicit reference return lets the calls below set a flag on the kind in the catalogue;
    // a plain auto return would hand back a copy.
    const auto add = [&](const char* name, VoxelRenderType render,
                         std::uint8_t opacity) -> VoxelKind& {
        VoxelKind kind;
        kind.name = name;
        kind.title = name;
        kind.RenderType = render;
        kind.Opacity = opacity;
        return catalogue->AddKind(kind);
    };
    add("Stone", VoxelRenderType::Opaque, 15);
    add("Dirt", VoxelRenderType::Opaque, 15);
    add("Grass", VoxelRenderType::Opaque, 15);
    add("Water", VoxelRenderType::Water, 2);
    add("Chest", VoxelRenderType::CustomModel, 0);
    add("Sand", VoxelRenderType::Opaque, 15).IsDynamic = true;
    add("Marker", VoxelRenderType::Cutout, 0).IsNotSaved = true;
    ItemDefinition torch;
    torch.name = "Torch";
    torch.title = "torch";
    torch.category = ItemCategory::Torch;
    catalogue->AddItem(torch);
    ItemDefinition apple;
    apple.name = "Apple";
    apple.title = "apple";
    apple.category = ItemCategory::General;
    catalogue->AddItem(apple);
    return catalogue;
}

} // namespace hm::test
