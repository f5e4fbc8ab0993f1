// Vector, quaternion, colour and rectangle types shared by the engine and the game.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using DVec3 = glm::dvec3;
using IVec3 = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA with float channels in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Euler angles in degrees, applied as yaw about y, then pitch about x, then roll about z
// (the usual order for a character camera: y first keeps "turn" independent of "look up").
Quat QuatFromEulerDegrees(Vec3 degrees);
Vec3 EulerDegreesFromQuat(Quat q);

constexpr Vec3 VEC3_FORWARD{0.0f, 0.0f, 1.0f};
constexpr Vec3 VEC3_UP{0.0f, 1.0f, 0.0f};
constexpr Vec3 VEC3_RIGHT{1.0f, 0.0f, 0.0f};

float Clamp01(float v);
float Lerp(float a, float b, float t);
Color LerpColor(const Color& a, const Color& b, float t);

} // namespace hm
