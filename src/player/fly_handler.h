// FlyHandler: the owner of the flight allowance record ("FlyData"); every installation starts
// with two minutes of flight on a stopped timer.
#pragma once

#include "platform/engine/component.h"

namespace hm {

class FlyHandler : public Component {
public:
    static constexpr int START_MINUTES = 2;

    // Reads the stored allowance, or writes the first one.
    void Start() override;
};

} // namespace hm
