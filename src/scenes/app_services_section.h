// The scene section that places the application-wide services every scene may start with.
#pragma once

#include "platform/engine/scene.h"
#include "scenes/game_services.h"

namespace hm {

// Each service is a single instance that survives scene loads and removes any duplicate, so
// every scene can carry it and a run may start in any scene.
void BuildAppServices(Scene& scene, const GameServices& services);

} // namespace hm
