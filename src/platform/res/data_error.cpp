// DataError reads as "path: reason".
#include "platform/res/data_error.h"

#include <utility>

namespace hm {

DataError::DataError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason), _path(std::move(path)), _reason(std::move(reason)) {
}

} // namespace hm
