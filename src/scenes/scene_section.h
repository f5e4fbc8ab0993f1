// SceneSection: one named, self-contained part of a scene's content and the helpers that
// sections use to place their objects.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

struct SceneSection {
    std::string_view Name;
    void (*Build)(Scene& scene, const GameServices& services);
};

// Builds the sections in order; they only meet through shared root objects, so a variant of a
// scene is the same list with some sections left out.
void BuildSections(Scene& scene, std::span<const SceneSection> sections,
                   const GameServices& services);

// The root object of that name, created the first time a section asks for it.
GameObject& SceneRoot(Scene& scene, std::string_view rootName);
// A new object under a root, reachable as "<rootName>/<name>".
GameObject& CreateUnderRoot(Scene& scene, std::string_view rootName, std::string name);

} // namespace hm
