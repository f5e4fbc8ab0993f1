// The fog and daylight uniforms every shader of the world shares (chunks, models, effects).
#pragma once

namespace hm {

class ShaderProgram;
struct SkySettings;

// `shader` must be in use. `daylight` is the sky's, or a fixed light for a view of its own.
void SetSkyUniforms(ShaderProgram& shader, const SkySettings& sky, float daylight);

} // namespace hm
