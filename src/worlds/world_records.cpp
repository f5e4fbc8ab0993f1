// Finding, moving and deleting a world's chest and cooking records.
#include "worlds/world_records.h"

#include <array>
#include <cctype>

#include "platform/store/key_value_store.h"

namespace hm {

namespace {

// Finds a world's records by rebuilding the text their keys start with (world name, mode name,
// record name) and accepting a key only if the rest has the form of a place. Moving and deleting
// both go through WorldRecordKeys, so they act on exactly the same set of keys. It returns a
// finished list, which lets the callers change the store while they walk it.
constexpr std::array<std::string_view, 2> RECORD_NAMES{"ChestData", "CookData"};

bool IsDigits(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text) {
        // The cast matters for names with non-ASCII bytes: isdigit is undefined for a negative
        // char.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// "1234" or "@3,-1,0#1234".
bool IsPlacePart(std::string_view tail) {
    if (IsDigits(tail))
        return true;
    if (tail.empty() || tail.front() != '@')
        return false;
    const std::size_t hash = tail.find('#');
    if (hash == std::string_view::npos || !IsDigits(tail.substr(hash + 1)))
        return false;
    // The '@' at index 0 guarantees hash is at least 1, so the length cannot wrap. For
    // "@3,-1,0#1234" hash is 7 and the six characters "3,-1,0" remain.
    const std::string_view chunk = tail.substr(1, hash - 1);
    if (chunk.empty())
        return false;
    for (const char c : chunk) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ',' && c != '-')
            return false;
    }
    return true;
}

std::string Prefix(std::string_view worldName, GameMode mode, std::string_view record) {
    std::string prefix(worldName);
    prefix += GameModeName(mode);
    prefix += record;
    return prefix;
}

} // namespace

std::vector<std::string> WorldRecordKeys(const KeyValueStore& store, std::string_view worldName,
                                         GameMode mode) {
    std::vector<std::string> keys;
    for (const std::string_view record : RECORD_NAMES) {
        const std::string prefix = Prefix(worldName, mode, record);
        for (std::string& key : store.KeysWithPrefix(prefix)) {
            // After a prefix ending in "ChestData", a tail of "12" is kept while "Old12" is
            // dropped. The view is finished with before the key is moved from.
            if (IsPlacePart(std::string_view(key).substr(prefix.size())))
                keys.push_back(std::move(key));
        }
    }
    return keys;
}

void MoveWorldRecords(KeyValueStore& store, std::string_view oldName, std::string_view newName,
                      GameMode mode) {
    // With equal names the loop would write each record onto itself and then delete it, losing
    // them all.
    if (oldName == newName)
        return;
    const std::size_t oldLength = oldName.size();
    for (const std::string& key : WorldRecordKeys(store, oldName, mode)) {
        // Each key begins with the old name, so cutting its length leaves mode, record and place
        // untouched: renaming "Cave" drops the first 4 characters.
        const std::string moved = std::string(newName) + key.substr(oldLength);
        // Written before the old key goes, so a crash in between leaves a copy, never nothing.
        store.SetString(moved, store.GetString(key));
        store.DeleteKey(key);
    }
}

void DeleteWorldRecords(KeyValueStore& store, std::string_view worldName, GameMode mode) {
    for (const std::string& key : WorldRecordKeys(store, worldName, mode))
        store.DeleteKey(key);
}

} // namespace hm
