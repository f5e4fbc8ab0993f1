// FileKeyValueStore: the key-value store as one small file, rewritten whole on every change
// through a temporary file and a rename; the browser build keeps the player's progress in it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/key_value_store.h"

namespace hm {

class FileKeyValueStore final : public KeyValueStore {
public:
    // Reads the file, or starts empty when there is none. A file that does not read whole (cut
    // short, not ours) is moved aside, never deleted, with a warning, and the store starts
    // empty. When even that fails, `error` says so and the store keeps its changes in memory.
    static std::unique_ptr<FileKeyValueStore> Open(const std::filesystem::path& file,
                                                   std::string* error = nullptr);

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override;

    const std::filesystem::path& Path() const { return _path; }
    // Where a damaged file was moved on opening; empty when none was.
    const std::filesystem::path& MovedAside() const { return _movedAside; }

    // The file's text for these values, and back; false when `text` is not a whole store.
    using Value = std::variant<std::string, int, float>;
    using Table = std::map<std::string, Value, std::less<>>;
    static std::string Encode(const Table& table);
    static bool Decode(std::string_view text, Table& table);

private:
    explicit FileKeyValueStore(std::filesystem::path path) : _path(std::move(path)) {}
    void Write();

    std::filesystem::path _path;
    std::filesystem::path _movedAside;
    Table _table;
};

} // namespace hm
