// The check of a listed world's metadata record: a world is opened only with the generator and
// seed it was made with, so a record that is missing or does not read keeps the world closed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "worlds/meta_data.h"

namespace hm {

class KeyValueStore;

enum class MetaDataStatus {
    Ok,      // the record reads and names a known mode and generator
    Missing, // no record under the key
    Damaged, // a record that does not read, lacks a member, or names no known generator or mode
};

struct MetaDataCheck {
    MetaDataStatus Status = MetaDataStatus::Missing;
    std::optional<MetaData> Data; // set when Ok
    std::string Reason;           // for Missing and Damaged: what is wrong, for a message

    bool IsOk() const { return Status == MetaDataStatus::Ok; }
};

// Reads the record under `key` and checks every member: all four present, the mode and the
// generator within their enumerations. The world list and both programs use this one check.
MetaDataCheck CheckMetaData(const KeyValueStore& store, std::string_view key);

// Keeps the damaged text under "key.corrupt" ("key.corrupt.2", ... when an earlier, different
// text holds that key) and leaves the record itself in place, so the world list still sees it
// as damaged and nothing is lost. A copy already kept is not kept again. Returns the key that
// holds the copy, or an empty string when there is no text to keep (a missing record).
std::string KeepDamagedMetaData(KeyValueStore& store, std::string_view key);

} // namespace hm
