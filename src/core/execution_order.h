// Execution orders of the game components that must wake before the rest of their scene.
#pragma once

namespace hm {

// Registries fill their links first, so every other component finds them filled in its own
// Awake and OnEnable.
constexpr int INSTALLER_EXECUTION_ORDER = -1000;
// Pools make their copies next, so any other component's Awake can already take one.
constexpr int POOL_EXECUTION_ORDER = -100;

} // namespace hm
