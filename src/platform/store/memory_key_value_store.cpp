// In-memory key-value store.
#include "platform/store/memory_key_value_store.h"

namespace hm {

// Answers each call straight from one sorted map, with no file behind it, so the contents end with
// the object. The getters check which kind of value the key holds before reading it, and the
// setters replace value and kind together.
bool MemoryKeyValueStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<std::string>(it->second))
        return std::string(fallback);
    return std::get<std::string>(it->second);
}

// Nothing is converted: a key set to 2.0f reads here as the fallback, not as 2.
int MemoryKeyValueStore::GetInt(std::string_view key, int fallback) const {
    const auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<int>(it->second))
        return fallback;
    return std::get<int>(it->second);
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<float>(it->second))
        return fallback;
    return std::get<float>(it->second);
}

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryKeyValueStore::SetInt(std::string_view key, int value) {
    _values.insert_or_assign(std::string(key), value);
}

void MemoryKeyValueStore::SetFloat(std::string_view key, float value) {
    _values.insert_or_assign(std::string(key), value);
}

// Deleting an absent key does nothing.
void MemoryKeyValueStore::DeleteKey(std::string_view key) {
    if (const auto it = _values.find(key); it != _values.end())
        _values.erase(it);
}

void MemoryKeyValueStore::DeleteAll() {
    _values.clear();
}

std::vector<std::string> MemoryKeyValueStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Starts at the first key not less than the prefix; sorted order keeps the matches together,
    // so the first mismatch ends the list. A key shorter than the prefix compares as unequal.
    for (auto it = _values.lower_bound(prefix); it != _values.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0)
            break;
        keys.push_back(it->first);
    }
    return keys;
}

} // namespace hm
