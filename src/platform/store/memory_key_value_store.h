// A key-value store held in memory: the engine's default, and the store of most tests.
#pragma once

#include <map>
#include <variant>

#include "platform/store/key_value_store.h"

namespace hm {

// Implements the key-value interface on a single sorted map that holds strings, ints and floats
// side by side, and adds a count of the stored keys.
class MemoryKeyValueStore final : public KeyValueStore {
public:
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

    std::size_t Size() const { return _values.size(); }

private:
    // The transparent comparator lets find and lower_bound take a string_view without building a
    // string, and KeysWithPrefix depends on the byte order it gives the keys.
    std::map<std::string, std::variant<std::string, int, float>, std::less<>> _values;
};

} // namespace hm
