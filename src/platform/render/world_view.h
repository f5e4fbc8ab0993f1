// WorldView: what one camera's world pass knows about the frame: the camera, its culling
// planes, the sky and fog, daylight, and the face textures.
#pragma once

#include <array>

#include "platform/math/math.h"
#include "platform/render/camera.h"

namespace hm {

class TextureArray;

struct SkySettings {
    Color Top{0.36f, 0.58f, 0.92f, 1.0f};
    Color Horizon{0.70f, 0.83f, 0.97f, 1.0f};
    // Distant terrain fades into this colour; also the clear colour below the horizon.
    Color Fog{0.72f, 0.82f, 0.93f, 1.0f};
    float FogStart = 48.0f; // distance from the camera, in voxels
    float FogEnd = 96.0f;
    Vec3 SunDirection{0.3f, 0.8f, 0.4f}; // towards the sun
    Color Sun{1.0f, 0.95f, 0.8f, 1.0f};
    float Daylight = 1.0f;      // scales sunlight in voxel light: 0 at night, 1 at noon
    float MinimumLight = 0.08f; // a cave is dark, not black
};

struct WorldView {
    const Camera& View;
    const SkySettings& Sky;
    // Planes in camera-relative space (the camera at the origin), matching
    // RelativeViewProjection: test a chunk's box after subtracting the camera position.
    std::array<Vec4, 6> RelativeFrustum;
    Mat4 RelativeViewProjection;
    const TextureArray& Faces;
};

} // namespace hm
