// DebugOverlay: the F3 panel: frame time and where it goes, where the viewer is, the chunks
// behind the picture and what the last frame handed to GL.
#pragma once

#include <string>

#include "app/client/frame_profile.h"
#include "platform/math/math.h"
#include "platform/render/render_stats.h"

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
    int VisibleDistance = 0;
    RenderStats Render;  // the last whole frame
    PhaseTimes Phases{}; // recent means per frame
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
