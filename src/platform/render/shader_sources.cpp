// Shader bodies. No #version and no precision lines here: the preprocessor adds them.
#include "platform/render/shader_sources.h"

namespace hm {

namespace {

// Keeps four vertex and fragment pairs as string literals and hands each pair out as a
// ShaderSource of views into them. Within a pair, the `out` names and types of the vertex stage
// must match the `in` ones of the fragment stage, or the program won't link. Attribute locations
// are fixed in the text, so a renderer's vertex layout has to follow the same numbers. Uniforms
// are found by name, so renaming one here means changing the code that sets it.
constexpr std::string_view UI_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSource;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out float vSource;
void main() {
    vec2 unit = aPosition / uScreenSize;
    vec2 ndc = vec2(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vSource = aSource;
}
)";

constexpr std::string_view UI_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
in float vSource;
uniform sampler2D uAtlas;
uniform sampler2D uFont;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColor;
void main() {
    vec4 texel;
    if (vSource < 0.5) {
        texel = texture(uAtlas, vUv);
    } else if (vSource < 1.5) {
        texel = vec4(1.0, 1.0, 1.0, texture(uFont, vUv).r);
    } else {
        texel = texture(uTexture, vUv);
    }
    outColor = texel * vColor;
}
)";

// Needs no vertex attributes, only a draw of three vertices: ID 1 gives corner (2,0) and so
// (3,-1), ID 2 gives (0,2) and so (-1,3). Depth lies on the far plane, so a strict less-than test
// against a buffer cleared to 1 would reject it.
constexpr std::string_view SKY_VERTEX = R"(
out vec2 vNdc;
void main() {
    // Three vertices cover the screen: (-1,-1), (3,-1), (-1,3).
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The view ray runs between the pixel's unprojected near and far points, each divided by its own w
// first. The sun's two powers make a tight disc and a wide glow: at a dot of 0.99 the disc term is
// about 0.0005 but the glow still about 0.16. Clamping the dot at 0 keeps pow() defined.
constexpr std::string_view SKY_FRAGMENT = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
layout(location = 0) out vec4 outColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float height = direction.y;
    vec3 color = mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.55, height));
    // Below the horizon the sky meets the fog, so distant terrain fades into it seamlessly.
    color = mix(color, uFogColor, smoothstep(0.05, -0.12, height));
    float sun = max(dot(direction, normalize(uSunDirection)), 0.0);
    color += uSunColor * (pow(sun, 900.0) * 4.0 + pow(sun, 12.0) * 0.18);
    outColor = vec4(color, 1.0);
}
)";

// Sun and torch hold sums over 1 to 4 samples of 0..15 each, so a sum of 60 over 4 samples gives
// 60 / (15 * 4) = 1. The drop is applied before the tile coordinates are taken, which is what
// shortens the sides of low water. TILE_U and TILE_V have six entries, hence the face < 6 test,
// while SHADE covers all eight values of the 3-bit face. v can be negative, so the texture must
// repeat. The light floor comes before occlusion and shade, which can still darken it.
constexpr std::string_view CHUNK_VERTEX = R"(
// Two words per vertex, laid out as ChunkVertex in chunk_mesh.h describes.
layout(location = 0) in uvec2 aVertex;    // corner, surface
uniform mat4 uViewProjection;
uniform vec3 uChunkOffset;                // chunk origin minus camera position
uniform float uDaylight;                  // 0 at night .. 1 at noon
uniform float uMinimumLight;
out vec3 vUvLayer;
out float vLight;
out float vDistance;
const float OCCLUSION[4] = float[4](0.45, 0.64, 0.82, 1.0);
const float SHADE[8] = float[8](0.72, 0.72, 0.55, 1.0, 0.86, 0.86, 0.9, 1.0); // by face
// Per face, the directions along which its tile's u and v grow (v runs down a side).
const vec3 TILE_U[6] = vec3[6](vec3(0.0, 0.0, -1.0), vec3(0.0, 0.0, 1.0), vec3(1.0, 0.0, 0.0),
                               vec3(1.0, 0.0, 0.0), vec3(1.0, 0.0, 0.0), vec3(-1.0, 0.0, 0.0));
const vec3 TILE_V[6] = vec3[6](vec3(0.0, -1.0, 0.0), vec3(0.0, -1.0, 0.0), vec3(0.0, 0.0, -1.0),
                               vec3(0.0, 0.0, 1.0), vec3(0.0, -1.0, 0.0), vec3(0.0, -1.0, 0.0));
void main() {
    uint corner = aVertex.x;
    uint surface = aVertex.y;
    vec3 position = vec3(float(corner & 31u), float((corner >> 5u) & 31u),
                         float((corner >> 10u) & 31u));
    vec2 uv = vec2(float((corner >> 15u) & 1u), float((corner >> 16u) & 1u));
    int face = int((corner >> 17u) & 7u);
    // Partly filled water: raised corners sit lower and its sides show less of their tile.
    float drop = float((corner >> 20u) & 15u) / 15.0;
    position.y -= drop;
    // A cube face's tile follows its position, so a face merged from several voxels repeats
    // the tile once per voxel; plant quads keep their corner bits.
    if (face < 6)
        uv = vec2(dot(position, TILE_U[face]), dot(position, TILE_V[face]));
    float samples = float(((corner >> 26u) & 3u) + 1u);
    float sun = float((surface >> 16u) & 255u) / (15.0 * samples);
    float torch = float(surface >> 24u) / (15.0 * samples);
    float occlusion = OCCLUSION[int((corner >> 24u) & 3u)];
    vec3 scene = position + uChunkOffset;
    gl_Position = uViewProjection * vec4(scene, 1.0);
    vUvLayer = vec3(uv, float(surface & 65535u));
    float light = max(sun * uDaylight, torch);
    vLight = max(light, uMinimumLight) * occlusion * SHADE[face];
    vDistance = length(scene);
}
)";

// The cutoff tests the texture's own alpha, before uOpacity scales it, and a cutoff of 0 discards
// nothing. Fog from 50 to 100 is half mixed in at distance 75; the 0.001 floor avoids dividing by
// zero when both ends are equal. Fog changes colour only, so alpha stays as it was.
constexpr std::string_view CHUNK_FRAGMENT = R"(
in vec3 vUvLayer;
in float vLight;
in float vDistance;
uniform sampler2DArray uFaces;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uAlphaCutoff;   // 0.5 for cut-out faces, 0 for opaque and water
uniform float uOpacity;       // 1, or the water pass's translucency
layout(location = 0) out vec4 outColor;
void main() {
    vec4 texel = texture(uFaces, vUvLayer);
    if (texel.a < uAlphaCutoff)
        discard;
    vec3 color = texel.rgb * vLight;
    float fog = clamp((vDistance - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    outColor = vec4(mix(color, uFogColor, fog), texel.a * uOpacity);
}
)";

// Positions are already relative to the camera, so uViewProjection must not move them again and
// their length is the fog distance. Sun 1 at daylight 0.2 loses to torch 0.5; with shade 0.8 the
// result is 0.4.
constexpr std::string_view MODEL_VERTEX = R"(
layout(location = 0) in vec3 aPosition;       // relative to the camera
layout(location = 1) in vec4 aUvLayerSource;  // u, v, face layer, source (flat, skin, faces, atlas)
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aFlash;          // colour pulled towards, and how far
layout(location = 4) in vec3 aLight;          // sunlight, torch light, face shade
uniform mat4 uViewProjection;
uniform float uDaylight;
uniform float uMinimumLight;
out vec4 vUvLayerSource;
out vec4 vColor;
out vec4 vFlash;
out float vLight;
out float vDistance;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUvLayerSource = aUvLayerSource;
    vColor = aColor;
    vFlash = aFlash;
    float light = max(aLight.x * uDaylight, aLight.y);
    vLight = max(light, uMinimumLight) * aLight.z;
    vDistance = length(aPosition);
}
)";

// Sources 0 to 3 are told apart by steps: only 2 makes isFace 1, 1 and 3 take the picture, and 0
// stays white so the vertex colour shows alone. The flash is mixed in before the light, so it
// darkens with its surroundings.
constexpr std::string_view MODEL_FRAGMENT = R"(
in vec4 vUvLayerSource;
in vec4 vColor;
in vec4 vFlash;
in float vLight;
in float vDistance;
uniform sampler2DArray uFaces;
uniform sampler2D uPicture;   // the icon atlas with every skin stacked under it
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uAlphaCutoff;
layout(location = 0) out vec4 outColor;
void main() {
    // Both textures are sampled and one is kept: branching around texture() would leave the
    // mipmap derivatives undefined.
    vec3 uvLayer = vUvLayerSource.xyz;
    float source = vUvLayerSource.w;
    vec4 picture = texture(uPicture, uvLayer.xy);
    vec4 face = texture(uFaces, uvLayer);
    float isFace = step(1.5, source) * step(source, 2.5);
    vec4 texel = vec4(1.0);
    texel = mix(texel, picture, step(0.5, source) * (1.0 - isFace));
    texel = mix(texel, face, isFace);
    texel *= vColor;
    if (texel.a < uAlphaCutoff)
        discard;
    vec3 color = mix(texel.rgb, vFlash.rgb, vFlash.a) * vLight;
    float fog = clamp((vDistance - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    outColor = vec4(mix(color, uFogColor, fog), texel.a);
}
)";

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const ShaderSource& UiShaderSource() {
    static const ShaderSource SOURCE{"ui", UI_VERTEX, UI_FRAGMENT};
    return SOURCE;
}

const ShaderSource& SkyShaderSource() {
    static const ShaderSource SOURCE{"sky", SKY_VERTEX, SKY_FRAGMENT};
    return SOURCE;
}

const ShaderSource& ChunkShaderSource() {
    static const ShaderSource SOURCE{"chunk", CHUNK_VERTEX, CHUNK_FRAGMENT};
    return SOURCE;
}

const ShaderSource& ModelShaderSource() {
    static const ShaderSource SOURCE{"model", MODEL_VERTEX, MODEL_FRAGMENT};
    return SOURCE;
}

// Copies the views, not the shader text. A new shader has to be added to this list by hand to be
// included.
std::vector<ShaderSource> AllShaderSources() {
    return {UiShaderSource(), SkyShaderSource(), ChunkShaderSource(), ModelShaderSource()};
}

} // namespace hm
