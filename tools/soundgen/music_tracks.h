// The music loops: a small step sequencer playing a few synthesised instruments.
#pragma once

#include <vector>

#include "sound_effects.h"

namespace hm::soundgen {

// The main menu's track and the world's tracks, in a fixed order.
std::vector<GeneratedClip> MakeMusicTracks();

} // namespace hm::soundgen
