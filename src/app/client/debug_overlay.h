// DebugOverlay: the F3 panel: frame time, where the viewer is, and the chunks behind the picture.
#pragma once

#include <string>

#include "platform/math/math.h"

namespace hm {

class FontAtlas;
class UiDrawList;

struct DebugFigures {
    double FrameMilliseconds = 0.0; // smoothed wall time of a whole frame
    double CpuMilliseconds = 0.0;   // smoothed main-thread time without waiting for the display
    DVec3 Position{0.0};
    float Yaw = 0.0f;
    float Pitch = 0.0f;
    int ChunksLoaded = 0;
    int ChunksResident = 0;
    int ChunksMeshing = 0;
    int ChunksDrawn = 0;
    int VisibleDistance = 0;
    std::string Scene;
    std::string Renderer;
};

class DebugOverlay {
public:
    bool IsVisible = false;

    // Keeps a running average so the numbers can be read.
    void AddFrame(double frameMilliseconds, double cpuMilliseconds);
    DebugFigures& Figures() { return _figures; }

    static std::string Describe(const DebugFigures& figures);
    void Draw(UiDrawList& list, const FontAtlas& font, float scale) const;

private:
    DebugFigures _figures;
};

} // namespace hm
