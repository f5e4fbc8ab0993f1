// The shared fog and daylight uniforms.
#include "platform/render/sky_uniforms.h"

#include "platform/render/shader_program.h"
#include "platform/render/world_view.h"

namespace hm {

// Writes the shared fog and light values under fixed uniform names; a program without one of them
// ignores that Set, so different shaders can use this.
void SetSkyUniforms(ShaderProgram& shader, const SkySettings& sky, float daylight) {
    shader.Set("uFogColor", Vec3(sky.Fog.r, sky.Fog.g, sky.Fog.b));
    shader.Set("uFogStart", sky.FogStart);
    shader.Set("uFogEnd", sky.FogEnd);
    shader.Set("uDaylight", daylight);
    shader.Set("uMinimumLight", sky.MinimumLight);
}

} // namespace hm
