// Item properties: case-insensitive lookup, invariant-culture number parsing, edits.
#include "platform/voxel/items/item_definition.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/engine/text.h"

namespace hm {

// Scans the property list in order, ignoring letter case, and turns stored text into numbers on
// demand: the header's typed getters look an entry up here, then hand its value to a parser. Both
// parsers write `out` only on success, so the getters can preload the default and ignore the
// result. The returned pointer refers into the vector, so an append by SetPropertyValue can
// invalidate it.
const ItemProperty* ItemDefinition::FindProperty(std::string_view propertyName) const {
    if (!properties)
        return nullptr;
    for (const ItemProperty& entry : *properties) {
        if (EqualsIgnoringCase(entry.name, propertyName))
            return &entry;
    }
    return nullptr;
}

void ItemDefinition::SetPropertyValue(std::string_view propertyName, std::string_view value) {
    if (!properties)
        properties.emplace();
    for (ItemProperty& entry : *properties) {
        // Stops at the first match, the entry FindProperty returns; later duplicates keep their
        // old value.
        if (EqualsIgnoringCase(entry.name, propertyName)) {
            entry.value = std::string(value);
            return;
        }
    }
    properties->push_back({std::string(propertyName), std::string(value)});
}

// strtof follows LC_NUMERIC, so the text is checked to be plain C-locale syntax first and the
// process never changes its numeric locale (nothing in the engine calls setlocale).
bool ItemDefinition::ParseFloat(std::string_view text, float& out) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    if (begin == end)
        return false;
    // strtof would also take "inf", "nan" and hex such as "0x10", so other letters are refused
    // first.
    bool digits = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return false;
    }
    if (!digits)
        return false;
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string buffer(text.substr(begin, end - begin));
    char* stop = nullptr;
    errno = 0;
    const float value = std::strtof(buffer.c_str(), &stop);
    // "1-2" passes the character check, but strtof stops at the '-', short of the end.
    if (stop != buffer.c_str() + buffer.size() || errno == ERANGE || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool ItemDefinition::ParseInt(std::string_view text, std::int32_t& out) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    std::size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == end)
        return false;
    long long value = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        // Bounds the sum before long long can overflow, yet lets 2147483648 through so that
        // "-2147483648" parses; without the minus, the range check below refuses it.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX || value < INT_MIN)
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

} // namespace hm
