// The F3 panel's text and its backdrop.
#include "app/client/debug_overlay.h"

#include <cstdio>

#include "platform/render/ui_draw_list.h"

namespace hm {

namespace {
// Weight of the newest frame in the running averages (about a quarter-second window at 60 Hz).
constexpr double SMOOTHING = 0.07;
} // namespace

// An average of exactly 0.0 means no sample yet, so the first sample is taken whole instead of
// creeping up from zero. Later samples move the average by 7% of the difference: at 16.0 ms, a
// 26.0 ms frame gives 16.7.
void DebugOverlay::AddFrame(double frameMilliseconds, double cpuMilliseconds) {
    auto blend = [](double& average, double sample) {
        average = average == 0.0 ? sample : average + (sample - average) * SMOOTHING;
    };
    blend(_figures.FrameMilliseconds, frameMilliseconds);
    blend(_figures.CpuMilliseconds, cpuMilliseconds);
}

std::string DebugOverlay::Describe(const DebugFigures& f) {
    char text[512];
    // Until the first frame is added the time is 0.0, and the guard shows 0 fps instead of
    // dividing by it; 20 ms gives 50.
    const double fps = f.FrameMilliseconds > 0.0 ? 1000.0 / f.FrameMilliseconds : 0.0;
    // Output past 511 characters is cut off, and the renderer text comes last, so it is the first
    // to lose its end. Arguments must keep the order and types of the format.
    std::snprintf(text, sizeof text,
                  "%.2f ms/frame (%.0f fps), main thread %.2f ms\n"
                  "position %.1f %.1f %.1f  yaw %.0f pitch %.0f\n"
                  "chunks %d loaded, %d meshed, %d meshing, %d drawn (distance %d)\n"
                  "scene %s\n%s",
                  f.FrameMilliseconds, fps, f.CpuMilliseconds, f.Position.x, f.Position.y,
                  f.Position.z, static_cast<double>(f.Yaw), static_cast<double>(f.Pitch),
                  f.ChunksLoaded, f.ChunksResident, f.ChunksMeshing, f.ChunksDrawn,
                  f.VisibleDistance, f.Scene.c_str(), f.Renderer.c_str());
    return text;
}

void DebugOverlay::Draw(UiDrawList& list, const FontAtlas& font, float scale) const {
    if (!IsVisible)
        return;
    const Rect panel{8.0f * scale, 8.0f * scale, 760.0f * scale, 124.0f * scale};
    list.AddRect(panel, {0.0f, 0.0f, 0.0f, 0.55f});
    TextStyle style;
    style.FontSize = 20.0f * scale;
    // Line breaks come only from the newlines that Describe writes.
    style.IsWrapping = false;
    list.AddText(font, Describe(_figures),
                 {panel.x + 8.0f * scale, panel.y + 6.0f * scale, panel.width, panel.height}, style,
                 {1.0f, 1.0f, 1.0f, 1.0f});
}

} // namespace hm
