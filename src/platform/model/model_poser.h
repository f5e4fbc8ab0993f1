// The poser: a pure function from a rig, its animator's parameters and its clock to one
// matrix per bone. Walking swings limbs by the stride, attacks swing the right arm at the
// attack speed, the bow raises both arms forward, death tips the model over.
#pragma once

#include <vector>

#include "platform/math/math.h"
#include "platform/model/pose_clock.h"
#include "platform/model/pose_parameters.h"
#include "platform/model/rig.h"

namespace hm {

struct ModelPose {
    // Model space, rig pixels: a rest point p of a box on bone b is drawn at
    // Bones[b] * (p - pivot of b). The model stands on its origin facing +z.
    std::vector<Mat4> Bones;

    Vec3 Place(const Rig& rig, int bone, const Vec3& restPoint) const;
};

// Fills `out` (reusing its storage) with the rig's bones posed.
void ComputePose(const Rig& rig, const PoseParameters& parameters, const PoseClock& clock,
                 ModelPose& out);
ModelPose ComputePose(const Rig& rig, const PoseParameters& parameters, const PoseClock& clock);

} // namespace hm
