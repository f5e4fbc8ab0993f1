// The "World" scene: the play scene with its registry and the long-lived components the
// registry publishes.
#pragma once

#include <span>

#include "platform/engine/scene.h"
#include "scenes/scene_section.h"

namespace hm {

// In build order. Creation order does not matter for the registry (its installer wakes
// first whatever its place), but it is the order FindFirstActiveComponent walks.
std::span<const SceneSection> WorldSceneSections();
void BuildWorldScene(Scene& scene, const GameServices& services = {});

} // namespace hm
