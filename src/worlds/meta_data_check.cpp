// Reading a world's metadata record strictly, and keeping a damaged one aside.
#include "worlds/meta_data_check.h"

#include "platform/json/json.h"
#include "platform/store/key_value_store.h"

namespace hm {

namespace {

// Whether the key holds text at all: a key of another kind reads as whichever fallback is
// given, and no stored text can equal two different ones.
bool HoldsText(const KeyValueStore& store, std::string_view key) {
    return store.GetString(key, "\x01") != "\x01" || store.GetString(key, "\x02") != "\x02";
}

MetaDataCheck Damaged(std::string reason) {
    MetaDataCheck check;
    check.Status = MetaDataStatus::Damaged;
    check.Reason = std::move(reason);
    return check;
}

} // namespace

MetaDataCheck CheckMetaData(const KeyValueStore& store, std::string_view key) {
    if (!store.HasKey(key)) {
        MetaDataCheck check;
        check.Reason = "there is no metadata record \"" + std::string(key) + "\"";
        return check;
    }
    if (!HoldsText(store, key))
        return Damaged("the record holds a number, not a record text");
    const std::string text = store.GetString(key);
    // The reader leaves a member the text lacks at its starting value: reading into two records
    // that start apart on every member shows which members the text really has.
    MetaData low("", GameMode::SurvivalMode, 0, WorldGeneratorType::Standart);
    MetaData high("\x01", GameMode::CreativeMode, 1, WorldGeneratorType::Island);
    if (const json::ReadResult read = json::Read(text, low); !read)
        return Damaged(read.Error);
    json::Read(text, high);
    const char* missing = low.SaveTime != high.SaveTime     ? "SaveTime"
                          : low.Mode != high.Mode           ? "Mode"
                          : low.Seed != high.Seed           ? "Seed"
                          : low.WorldType != high.WorldType ? "WorldType"
                                                            : nullptr;
    if (missing != nullptr)
        return Damaged(std::string("the record has no ") + missing);
    if (NameIn(GAME_MODE_NAMES, low.Mode).empty())
        return Damaged("Mode " + std::to_string(static_cast<int>(low.Mode)) +
                       " is not a game mode");
    if (WorldGeneratorTypeName(low.WorldType).empty())
        return Damaged("WorldType " + std::to_string(static_cast<int>(low.WorldType)) +
                       " is not a terrain generator");
    MetaDataCheck check;
    check.Status = MetaDataStatus::Ok;
    check.Data = std::move(low);
    return check;
}

std::string KeepDamagedMetaData(KeyValueStore& store, std::string_view key) {
    if (!store.HasKey(key))
        return {};
    // A number is kept as its text form, which is all a person recovering it needs.
    const std::string text = HoldsText(store, key) ? store.GetString(key)
                             : store.GetInt(key, 0) == store.GetInt(key, 1)
                                 ? std::to_string(store.GetInt(key))
                                 : std::to_string(store.GetFloat(key));
    std::string aside = std::string(key) + ".corrupt";
    for (int n = 2; store.HasKey(aside); ++n) {
        if (store.GetString(aside, "\x01") == text)
            return aside;
        aside = std::string(key) + ".corrupt." + std::to_string(n);
    }
    store.SetString(aside, text);
    return aside;
}

} // namespace hm
