// SaveMarker: the component that makes a scene object persistent in the world file, naming
// the template it is re-created from when the world is loaded.
#pragma once

#include <string>
#include <utility>

#include "platform/engine/component.h"

namespace hm {

class SaveMarker : public Component {
public:
    SaveMarker() = default;
    explicit SaveMarker(std::string resourcePath) : ResourcePath(std::move(resourcePath)) {}

    // A template path of the engine's PrefabRegistry. Empty: the object is saved, but a load
    // cannot re-create it.
    std::string ResourcePath;
};

} // namespace hm
