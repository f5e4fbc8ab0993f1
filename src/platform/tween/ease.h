// Easing curves and loop kinds shared by every tween, plus the punch curve.
#pragma once

namespace hm {

// Values are stable: scene data stores them as integers.
enum class Ease {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InBack = 22,
    OutBack = 23,
    InOutBack = 24,
    InElastic = 25,
    OutElastic = 26,
    InOutElastic = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
};
constexpr int EASE_COUNT = 31;

// How a tween with several loops plays its later loops.
enum class LoopType {
    Restart = 0,     // every loop runs from the start value to the end value
    Yoyo = 1,        // odd loops run backwards, from the end value to the start value
    Incremental = 2, // every loop continues from where the previous one ended
};

// The eased fraction of progress t. Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a
// finished tween lands on its end value; Back and Elastic overshoot in between.
float EvaluateEase(Ease ease, float t);

// A shake that leaves and comes back: 0 at t = 0 and t = 1, first peak exactly 1.
// `vibrations` is the number of peaks on the pushed side (at least 1); between them the value
// swings to the other side, scaled by `elasticity` (0 never passes the start, 1 swings as far).
// Each swing is smaller than the one before, falling linearly towards the end.
float PunchCurve(float t, int vibrations, float elasticity);

} // namespace hm
