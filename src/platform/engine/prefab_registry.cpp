// Template lookup by resource path.
#include "platform/engine/prefab_registry.h"

namespace hm {

// Keeps one builder per path, a later registration replacing the earlier one, and finds it by
// string_view without building a string.
void PrefabRegistry::Register(std::string path, Builder builder) {
    _builders[std::move(path)] = std::move(builder);
}

bool PrefabRegistry::Contains(std::string_view path) const {
    return Find(path) != nullptr;
}

const PrefabRegistry::Builder* PrefabRegistry::Find(std::string_view path) const {
    const auto it = _builders.find(path);
    return it == _builders.end() ? nullptr : &it->second;
}

// "a/b/Crate" gives "Crate"; a path without a slash comes back whole.
std::string PrefabRegistry::BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace hm
