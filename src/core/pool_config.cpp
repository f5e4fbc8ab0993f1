// Pool data files: parsed with nlohmann-json and checked member by member.
#include "core/pool_config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace hm {

namespace {

using nlohmann::json;

// Fills `out` from one array element, or returns the reason it cannot.
std::string ReadEntry(const json& item, PoolManagerEntry& out) {
    // Tested first because find on a JSON value that is not an object just yields end(), and a
    // bare number or string would then be reported as lacking poolName.
    if (!item.is_object())
        return "is not an object";
    const auto poolName = item.find("poolName");
    if (poolName == item.end() || !poolName->is_string() || poolName->get<std::string>().empty())
        return "needs \"poolName\", a non-empty text";
    const auto prefab = item.find("template");
    if (prefab == item.end() || !prefab->is_string() || prefab->get<std::string>().empty())
        return "needs \"template\", a non-empty prefab path";
    // The value is read as long long so the range test comes before the narrowing to int:
    // 3000000000 is refused instead of wrapping. 0 and 10000 pass, 10001 fails, and 5.0 fails
    // because the parser stores it as a floating-point number.
    const auto count = item.find("count");
    if (count == item.end() || !count->is_number_integer() || count->get<long long>() < 0 ||
        count->get<long long>() > MAX_POOL_COUNT)
        return "needs \"count\", a whole number from 0 to " + std::to_string(MAX_POOL_COUNT);
    const auto isActive = item.find("IsActive");
    if (isActive == item.end() || !isActive->is_boolean())
        return "needs \"IsActive\", true or false";
    // Nothing is written to the output until all four members have passed, so a refused element
    // leaves it untouched.
    out.poolName = poolName->get<std::string>();
    out.templatePath = prefab->get<std::string>();
    out.count = static_cast<int>(count->get<long long>());
    out.IsActive = isActive->get<bool>();
    return {};
}

} // namespace

std::optional<std::vector<PoolManagerEntry>>
ParsePoolConfig(std::string_view text, std::string_view source, std::string& error) {
    const std::string where(source);
    json document;
    try {
        // Empty text and trailing characters after the array also throw here.
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        error = where + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    if (!document.is_array()) {
        error = where + ": expected an array of pool entries";
        return std::nullopt;
    }
    std::vector<PoolManagerEntry> entries;
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < document.size(); ++i) {
        PoolManagerEntry entry;
        // The first fault ends the parse and drops the entries gathered so far, so callers get the
        // whole list or none. Positions in messages count from 0.
        if (std::string reason = ReadEntry(document[i], entry); !reason.empty()) {
            error = where + ": entry " + std::to_string(i) + " " + reason;
            return std::nullopt;
        }
        // A second entry under a taken name would never be reached by its name.
        if (!names.insert(entry.poolName).second) {
            error = where + ": entry " + std::to_string(i) + " repeats pool name \"" +
                    entry.poolName + "\"";
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    // An empty array reaches this point and gives an empty list, which is a success and differs
    // from nullopt.
    return entries;
}

std::optional<std::vector<PoolManagerEntry>> LoadPoolConfig(const std::string& path,
                                                            std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = path + ": read failed";
        return std::nullopt;
    }
    // The path serves as the source name, so parse errors start with it as the two errors above
    // do. An empty file is reported as invalid JSON.
    return ParsePoolConfig(text.str(), path, error);
}

} // namespace hm
