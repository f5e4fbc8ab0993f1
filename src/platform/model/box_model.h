// BoxModel: a model made of textured boxes (the player, creatures, worn armour, held items) on a
// scene object. Its rig names the boxes and bones; its animator's parameters pose it.
#pragma once

#include <string>

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class BoxModel : public Component {
public:
    std::string Rig;  // the rig's name ("Player", "Zombie", ...)
    std::string Skin; // the skin picture's name; empty uses the rig's own
    // The body as a whole and the head alone (the first-person view hides the head and helm).
    bool IsMeshVisible = true;
    bool IsHeadVisible = true;
    // Where the pose comes from; without one the model stands in its rest pose.
    Ref<Animator> AnimatorLink;
};

} // namespace hm
