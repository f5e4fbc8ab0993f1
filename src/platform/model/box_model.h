// BoxModel: a model made of textured boxes (the player, creatures, worn armour, held items) on a
// scene object. Its rig names the boxes and bones; its animator's parameters pose it.
#pragma once

#include <array>
#include <string>

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/model/model_poser.h"
#include "platform/model/pose_clock.h"
#include "platform/model/pose_parameters.h"
#include "platform/model/rig.h"

namespace hm {

struct ItemDefinition;

class BoxModel : public Component {
public:
    std::string Rig;  // the rig's name ("Player", "Zombie", ...)
    std::string Skin; // the skin picture's name; empty uses the rig's own
    // The body as a whole and the head alone (the first-person view hides the head and helm).
    bool IsMeshVisible = true;
    bool IsHeadVisible = true;
    // Drawn over the world rather than in it (the first-person hands): never into a wall.
    bool IsViewModel = false;
    // Where the pose comes from; without one the model stands in its rest pose.
    Ref<Animator> AnimatorLink;

    // Drawn at the rig's item bone; null holds nothing. Catalogue records outlive the scene.
    const ItemDefinition* HeldItem = nullptr;
    // The worn pieces by ArmorSlot, as the items' "armorIdInPool" ("HelmetIron"); empty = none.
    std::array<std::string, ARMOR_SLOT_COUNT> Armor;
    // Multiplies every colour of the model.
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    // A creature's hit flash: 0 shows the model as it is, 1 all BlinkColor.
    float BlinkEffect = 0.0f;
    Color BlinkColor{1.0f, 0.2f, 0.2f, 1.0f};

    // The linked animator's values now; the rest pose's when there is none.
    PoseParameters Parameters() const;
    const PoseClock& Clock() const { return _clock; }
    // The pose for this frame, from the clock LateUpdate advanced.
    void ComputePose(const hm::Rig& rig, ModelPose& out) const;

    // The clock strides by the rig's pose set. Until someone who has the rig tells it (the
    // client does each frame it draws the model), it is guessed from the rig's name.
    void SetPoseSet(PoseSet poses) {
        _poses = poses;
        _isPoseSetKnown = true;
    }
    PoseSet Poses() const { return _poses; }

    // After every Update, so the animator's parameters of this frame are in.
    void LateUpdate() override;

private:
    PoseClock _clock;
    PoseSet _poses = PoseSet::Creature;
    bool _isPoseSetKnown = false;
};

} // namespace hm
