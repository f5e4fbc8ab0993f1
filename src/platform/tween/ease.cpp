// The easing formulas and the punch curve.
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace hm {

namespace {

constexpr float PI = 3.14159265358979323846f;
// Overshoot of the Back family, chosen so the dip of InBack is about a tenth of the range.
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float BACK_OVERSHOOT_IN_OUT = BACK_OVERSHOOT * 1.525f;

float Power(float t, int n) {
    float result = 1.0f;
    for (int i = 0; i < n; ++i)
        result *= t;
    return result;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
    // Each half is the In (or Out) curve squeezed into half the time and half the range.
    return t < 0.5f ? 0.5f * Power(2.0f * t, n) : 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

float OutBounce(float t) {
    // Four parabolic arcs, each lower than the one before, touching 1 at their ends.
    constexpr float SCALE = 7.5625f;
    constexpr float SPAN = 2.75f;
    if (t < 1.0f / SPAN)
        return SCALE * t * t;
    if (t < 2.0f / SPAN) {
        t -= 1.5f / SPAN;
        return SCALE * t * t + 0.75f;
    }
    if (t < 2.5f / SPAN) {
        t -= 2.25f / SPAN;
        return SCALE * t * t + 0.9375f;
    }
    t -= 2.625f / SPAN;
    return SCALE * t * t + 0.984375f;
}

float Shaped(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * PI * 0.5f);
    case Ease::OutSine:
        return std::sin(t * PI * 0.5f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * PI));
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                        : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                        : 0.5f * (1.0f + std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)));
    case Ease::InBack:
        return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((BACK_OVERSHOOT + 1.0f) * u + BACK_OVERSHOOT);
    }
    case Ease::InOutBack: {
        constexpr float K = BACK_OVERSHOOT_IN_OUT;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * u * u * ((K + 1.0f) * u - K);
        }
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((K + 1.0f) * u + K) + 2.0f);
    }
    case Ease::InElastic:
        // A sine with a period of 0.3 under an exponential envelope.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * PI / 3.0f));
    case Ease::OutElastic:
        return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
    case Ease::InOutElastic: {
        const float wave = std::sin((20.0f * t - 11.125f) * (2.0f * PI / 4.5f));
        return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * wave
                        : 0.5f * std::exp2(10.0f - 20.0f * t) * wave + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                        : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    return t;
}

} // namespace

float EvaluateEase(Ease ease, float t) {
    // The exponential and elastic formulas only approach their ends; pin them.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return Shaped(ease, t);
}

float PunchCurve(float t, int vibrations, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f)
        return 0.0f;
    // Half-waves of a sine: peaks on the pushed side alternate with swings to the other side.
    const int halfWaves = 2 * std::max(vibrations, 1) - 1;
    const float phase = t * static_cast<float>(halfWaves);
    const float wave = std::floor(phase);
    const float amplitude = 1.0f - wave / static_cast<float>(halfWaves);
    float value = amplitude * std::sin(phase * PI);
    if (value < 0.0f)
        value *= std::clamp(elasticity, 0.0f, 1.0f);
    return value;
}

} // namespace hm
