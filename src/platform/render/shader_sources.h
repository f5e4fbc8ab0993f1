// The renderer's own shaders, as bodies in the shared GLSL subset (see glsl_source.h).
#pragma once

#include <string_view>
#include <vector>

namespace hm {

struct ShaderSource {
    std::string_view Name;
    std::string_view Vertex;
    std::string_view Fragment;
};

// Interface quads: atlas sprites, glyph coverage and outside textures in one batch.
const ShaderSource& UiShaderSource();
// A full-screen triangle behind the world: sky gradient, sun, fog below the horizon.
const ShaderSource& SkyShaderSource();
// Chunk faces: texture array, voxel light and ambient occlusion, fog, alpha cut-out.
const ShaderSource& ChunkShaderSource();
// Boxes of models, items, cracks and particles: skins, faces or icons, voxel light, fog.
const ShaderSource& ModelShaderSource();

// Every shader above, for tests that compile them all.
std::vector<ShaderSource> AllShaderSources();

} // namespace hm
