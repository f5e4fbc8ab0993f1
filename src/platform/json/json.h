// Saved records as JSON text: one writer and one reader, both driven by a record's Describe.
//
// A record lists its members once, in declaration order:
//
//     struct FlySaveData {
//         bool IsStopTimer = false;
//         int RemainingMinutes = 0;
//         template <class V>
//         void Describe(V& v) {
//             v("IsStopTimer", IsStopTimer);
//             v("RemainingMinutes", RemainingMinutes);
//         }
//     };
//
// Member types: bool, integers, enumerations (as their integer), float, double, std::string,
// DateTime, std::vector<T>, std::optional<T>, std::shared_ptr<Record> and nested records.
// The exact text form is described in docs/json.md.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/json/detail/reader.h"
#include "platform/json/detail/writer.h"

namespace hm::json {

// The saved text of a record, a list of records, or any single supported value: no
// whitespace, members in declaration order.
template <class T>
std::string Write(const T& value) {
    std::string out;
    out.reserve(128);
    detail::Writer writer(out);
    writer.Value(value);
    return out;
}

// The outcome of a read; a failure carries what went wrong and where, e.g.
// "Skins[1].IsSkinPurchased: expected a boolean, found a string".
struct ReadResult {
    std::string Error;

    bool IsOk() const { return Error.empty(); }
    explicit operator bool() const { return IsOk(); }
};

// Fills `out` from `text`. Members the text lacks keep the values `out` already has (its
// defaults when it is freshly made); members the record lacks are ignored. On any failure
// `out` is left exactly as it was. Never throws for bad text.
template <class T>
ReadResult Read(std::string_view text, T& out) {
    detail::Document document;
    ReadResult result;
    if (!document.Parse(text, result.Error))
        return result;
    T filled(out);
    detail::ReadError error;
    if (!detail::ReadValue(document.Root(), filled, error)) {
        result.Error = error.Describe();
        return result;
    }
    out = std::move(filled);
    return result;
}

} // namespace hm::json
