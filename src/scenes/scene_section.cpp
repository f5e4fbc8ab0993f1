// SceneSection: building section lists and finding or creating their shared roots.
#include "scenes/scene_section.h"

#include <utility>

namespace hm {

// Runs section builders in list order and supplies the roots they share. SceneRoot creates a root
// only when the lookup finds none, so every section asking for "UI" gets the same object.
void BuildSections(Scene& scene, std::span<const SceneSection> sections,
                   const GameServices& services) {
    for (const SceneSection& section : sections)
        section.Build(scene, services);
}

GameObject& SceneRoot(Scene& scene, std::string_view rootName) {
    if (GameObject* existing = scene.FindByPath(rootName))
        return *existing;
    return scene.CreateObject(std::string(rootName));
}

// Only the root is reused: two calls with the same name create two children.
GameObject& CreateUnderRoot(Scene& scene, std::string_view rootName, std::string name) {
    GameObject& root = SceneRoot(scene, rootName);
    return scene.CreateObject(std::move(name), &root.GetTransform());
}

} // namespace hm
