// The persistent key-value store: string keys holding a string, an integer or a float.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hm {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // A key that is absent, or holds another kind of value, reads as the fallback.
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    // Each set is durable when it returns.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key that begins with `prefix` (byte for byte), in byte order. Records named after
    // a world are found this way when the world is renamed or deleted.
    virtual std::vector<std::string> KeysWithPrefix(std::string_view prefix) const = 0;
};

} // namespace hm
