// RenderStats: what the renderers handed to the GPU in one frame: draw calls by pass, chunks
// drawn, quads, interface batches and mesh uploads. The owner resets it at the start of a frame.
#pragma once

#include <array>
#include <cstddef>

namespace hm {

enum class RenderPass {
    Sky,
    Opaque, // the chunk passes: at most one draw per chunk each
    Cutout,
    Plants, // the cut-out part's crossed plant quads, drawn two-sided
    Water,
    Models, // the world's extra passes: models, items, effects
    Interface,
};
constexpr std::size_t RENDER_PASS_COUNT = 7;

struct RenderStats {
    std::array<int, RENDER_PASS_COUNT> DrawCalls{};
    // Chunks with at least one part drawn after culling, any pass.
    int ChunksDrawn = 0;
    // Chunk quads submitted in the chunk passes (two triangles each).
    long long Quads = 0;
    // Interface draw lists drawn (one vertex upload each); their commands are the interface
    // pass's draw calls.
    int InterfaceBatches = 0;
    int Uploads = 0; // chunk meshes sent to the GPU
    // Thread CPU time spent inside the GL driver's draw and upload calls (DriverCallTimer).
    double DriverCpuMilliseconds = 0.0;

    void Reset() { *this = RenderStats{}; }
    void AddDraw(RenderPass pass) { ++DrawCalls[static_cast<std::size_t>(pass)]; }
    int DrawCallsOf(RenderPass pass) const { return DrawCalls[static_cast<std::size_t>(pass)]; }
    int TotalDrawCalls() const {
        int total = 0;
        for (const int calls : DrawCalls)
            total += calls;
        return total;
    }
};

} // namespace hm
