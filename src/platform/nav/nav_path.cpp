// NavPath: the length of a corner list.
#include "platform/nav/nav_path.h"

namespace hm {

float PathLength(std::span<const Vec3> corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::length(corners[i] - corners[i - 1]);
    return length;
}

} // namespace hm
