// NavQuerySettings: the body and the moves a path search or a position sample assumes.
#pragma once

namespace hm {

// Open cells counted above each floor; a body needs Height open cells where it stands and
// Height + DropDown where it steps off a ledge, so both must fit under this.
constexpr int NAV_CLEARANCE_CAP = 8;

struct NavQuerySettings {
    // Open cells a body needs above its floor (2: a creature one voxel wide and under two high).
    int AgentHeight = 2;
    // Half the body's width; straightened paths keep this far from walls and deep drops.
    float AgentRadius = 0.3f;
    // Highest ledge climbed in one move, and deepest one stepped down.
    int StepUp = 1;
    int DropDown = 3;
    // A search never leaves the box of this many cells around its start on any axis...
    int SearchRadius = 32;
    // ...and gives up after expanding this many cells; both end in a partial path. The budget
    // is what an end that cannot be reached costs (about 0.3 ms at 1024).
    int MaxNodes = 1024;
    // How far the start and the end of a path may lie from the walkable surface and still be
    // placed on it.
    float StartSnapDistance = 1.0f;
    float EndSnapDistance = 2.0f;

    // The values clamped into what the surface data can answer (clearance is capped).
    NavQuerySettings Clamped() const;
};

} // namespace hm
