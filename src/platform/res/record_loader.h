// Loads every record file of a folder into typed records, turning a reader's failure into a
// DataError that names the file.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/json.h"
#include "platform/res/data_error.h"
#include "platform/res/resources.h"

namespace hm {

template <class T>
struct NamedRecord {
    std::string Name; // the file name without ".json"
    T Value;
};

// `parse(std::string_view text)` returns the record or throws on text it cannot read; the
// first failure stops the load, since the game must not start with a record silently missing.
// Records come in the folder's listing order (by file name).
template <class Parse>
auto LoadRecords(const Resources& resources, std::string_view folder, Parse&& parse)
    -> std::vector<NamedRecord<std::decay_t<std::invoke_result_t<Parse&, std::string_view>>>> {
    using Record = std::decay_t<std::invoke_result_t<Parse&, std::string_view>>;
    std::vector<NamedRecord<Record>> result;
    for (TextRecord& text : resources.ReadRecords(folder)) {
        try {
            Record value = parse(std::string_view(text.Text));
            result.push_back({std::move(text.Name), std::move(value)});
        } catch (const DataError& error) {
            throw DataError(text.FilePath.string(), error.Reason());
        } catch (const std::exception& error) {
            throw DataError(text.FilePath.string(), error.what());
        }
    }
    return result;
}

// Reads each file with the project's record reader (a T with Describe): members a file lacks
// keep T's defaults, unknown members are ignored, and a wrong type or bad text stops the load.
template <class T>
std::vector<NamedRecord<T>> LoadJsonRecords(const Resources& resources, std::string_view folder) {
    return LoadRecords(resources, folder, [](std::string_view text) {
        T record{};
        if (const json::ReadResult result = json::Read(text, record); !result)
            throw std::runtime_error(result.Error);
        return record;
    });
}

} // namespace hm
