// The F3 panel's text and its backdrop.
#include "app/client/debug_overlay.h"

#include <cstdio>

#include "platform/render/ui_draw_list.h"

namespace hm {

namespace {
// Weight of the newest frame in the running averages (about a quarter-second window at 60 Hz).
constexpr double SMOOTHING = 0.07;
} // namespace

// Updates only the two smoothed times; the other figures are filled in from outside through
// Figures().
void DebugOverlay::AddFrame(double frameMilliseconds, double cpuMilliseconds) {
    // An average of 0 stands for no sample yet, so the first sample is taken whole instead of
    // climbing slowly from 0. After that each sample closes 7% of the gap: an average of 10 ms and
    // a frame of 20 ms give 10.7 ms.
    auto blend = [](double& average, double sample) {
        average = average == 0.0 ? sample : average + (sample - average) * SMOOTHING;
    };
    blend(_figures.FrameMilliseconds, frameMilliseconds);
    blend(_figures.CpuMilliseconds, cpuMilliseconds);
}

// Static and fed only by its argument, so the text can be made without an overlay on screen.
std::string DebugOverlay::Describe(const DebugFigures& f) {
    char text[768];
    // Before the first frame the average is 0, and the rate reads 0 instead of dividing by it. 20
    // ms gives 50 fps.
    const double fps = f.FrameMilliseconds > 0.0 ? 1000.0 / f.FrameMilliseconds : 0.0;
    const RenderStats& r = f.Render;
    const auto phase = [&f](ClientPhase p) { return f.Phases[static_cast<std::size_t>(p)]; };
    const PhaseTime total = TotalOf(f.Phases);
    // The arguments must match the format in order and type. Text beyond 767 characters is cut and
    // still terminated, so a very long scene or renderer string loses its end, not the figures
    // before it.
    std::snprintf(
        text, sizeof text,
        "%.2f ms/frame (%.0f fps), main thread %.2f ms\n"
        "main thread wall/CPU ms: all %.2f/%.2f, tick %.2f/%.2f, world %.2f/%.2f,\n"
        "  draw world %.2f/%.2f, interface build %.2f/%.2f, draw %.2f/%.2f; in GL calls %.2f\n"
        "draw calls %d: sky %d, opaque %d, cut-out %d, plants %d, water %d, models %d, "
        "interface %d in %d batches\n"
        "chunks %d loaded, %d meshed, %d meshing, %d drawn (distance %d); %lld quads, %d uploads\n"
        "position %.1f %.1f %.1f  yaw %.0f pitch %.0f\n"
        "scene %s\n%s",
        f.FrameMilliseconds, fps, f.CpuMilliseconds, total.WallMilliseconds, total.CpuMilliseconds,
        phase(ClientPhase::Tick).WallMilliseconds, phase(ClientPhase::Tick).CpuMilliseconds,
        phase(ClientPhase::World).WallMilliseconds, phase(ClientPhase::World).CpuMilliseconds,
        phase(ClientPhase::DrawWorld).WallMilliseconds,
        phase(ClientPhase::DrawWorld).CpuMilliseconds,
        phase(ClientPhase::BuildInterface).WallMilliseconds,
        phase(ClientPhase::BuildInterface).CpuMilliseconds,
        phase(ClientPhase::DrawInterface).WallMilliseconds,
        phase(ClientPhase::DrawInterface).CpuMilliseconds, r.DriverCpuMilliseconds,
        r.TotalDrawCalls(), r.DrawCallsOf(RenderPass::Sky), r.DrawCallsOf(RenderPass::Opaque),
        r.DrawCallsOf(RenderPass::Cutout), r.DrawCallsOf(RenderPass::Plants),
        r.DrawCallsOf(RenderPass::Water), r.DrawCallsOf(RenderPass::Models),
        r.DrawCallsOf(RenderPass::Interface), r.InterfaceBatches, f.ChunksLoaded, f.ChunksResident,
        f.ChunksMeshing, r.ChunksDrawn, f.VisibleDistance, r.Quads, r.Uploads, f.Position.x,
        f.Position.y, f.Position.z, static_cast<double>(f.Yaw), static_cast<double>(f.Pitch),
        f.Scene.c_str(), f.Renderer.c_str());
    return text;
}

void DebugOverlay::Draw(UiDrawList& list, const FontAtlas& font, float scale) const {
    if (!IsVisible)
        return;
    // The sizes are multiplied by the scale: at 2 the panel starts at 16 and is 1960 wide. Its
    // height does not follow the text, so check it when Describe gains a line.
    const Rect panel{8.0f * scale, 8.0f * scale, 980.0f * scale, 224.0f * scale};
    list.AddRect(panel, {0.0f, 0.0f, 0.0f, 0.55f});
    TextStyle style;
    style.FontSize = 20.0f * scale;
    style.IsWrapping = false;
    list.AddText(font, Describe(_figures),
                 {panel.x + 8.0f * scale, panel.y + 6.0f * scale, panel.width, panel.height}, style,
                 {1.0f, 1.0f, 1.0f, 1.0f});
}

} // namespace hm
