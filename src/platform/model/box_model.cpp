// BoxModel: the clock that keeps the pose moving, advanced headless as well as in the client.
#include "platform/model/box_model.h"

#include "platform/engine/time.h"

namespace hm {

namespace {
// The player's rigs are named by the views that use them; everything else is a creature.
PoseSet GuessPoseSet(const std::string& rig) {
    if (rig == "PlayerHands")
        return PoseSet::Hands;
    if (rig == "Player")
        return PoseSet::Body;
    return PoseSet::Creature;
}
} // namespace

PoseParameters BoxModel::Parameters() const {
    const Animator* animator = AnimatorLink.Get();
    return animator != nullptr ? PoseParameters::FromAnimator(*animator) : PoseParameters{};
}

void BoxModel::ComputePose(const hm::Rig& rig, ModelPose& out) const {
    hm::ComputePose(rig, Parameters(), _clock, out);
}

void BoxModel::LateUpdate() {
    if (!_isPoseSetKnown) {
        _poses = GuessPoseSet(Rig);
        _isPoseSetKnown = true;
    }
    _clock.Advance(Parameters(), _poses, GetTime().deltaTime);
}

} // namespace hm
