// The game's sound effects, each made from a recipe of the synthesis building blocks.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace hm::soundgen {

struct GeneratedClip {
    std::string Name;
    Samples Audio;
};

// Every effect, in a fixed order.
std::vector<GeneratedClip> MakeSoundEffects();

} // namespace hm::soundgen
