// Reading and writing metadata records in the key-value store.
#include "worlds/meta_data.h"

#include "platform/json/json.h"
#include "platform/store/key_value_store.h"

namespace hm {

std::optional<MetaData> ReadMetaData(const KeyValueStore& store, std::string_view key) {
    if (!store.HasKey(key))
        return std::nullopt;
    MetaData data;
    if (!json::Read(store.GetString(key), data))
        return std::nullopt;
    return data;
}

void WriteMetaData(KeyValueStore& store, std::string_view key, const MetaData& data) {
    store.SetString(key, json::Write(data));
}

} // namespace hm
