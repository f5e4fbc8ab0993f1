// EnemyStatsVisualisator: the on-screen health bar of the creature hit last.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class EnemyStatsVisualisator : public Component {};

} // namespace hm
