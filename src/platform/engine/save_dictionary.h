// The text-to-text dictionary a saved scene object carries in a world file.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hm {

// Entries keep the order in which they were first set, so a saved file is the same every time.
class SaveDictionary {
public:
    using Entry = std::pair<std::string, std::string>;

    void Set(std::string_view key, std::string value) {
        for (auto& entry : _entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        _entries.emplace_back(std::string(key), std::move(value));
    }
    const std::string* Find(std::string_view key) const {
        for (const auto& entry : _entries) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool IsEmpty() const { return _entries.empty(); }
    std::size_t Size() const { return _entries.size(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

    friend bool operator==(const SaveDictionary&, const SaveDictionary&) = default;

private:
    std::vector<Entry> _entries;
};

} // namespace hm
