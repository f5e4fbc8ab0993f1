// Parameter storage and the damped float step of Animator.
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"

namespace hm {

// The pointer refers into `_parameters`, so it must not be held across a call to Ensure, which may
// grow the vector and move its elements.
Animator::Parameter* Animator::Find(std::string_view name) {
    for (Parameter& p : _parameters)
        if (p.Name == name)
            return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : _parameters)
        if (p.Name == name)
            return &p;
    return nullptr;
}

// An existing parameter takes the new kind but keeps its value and velocity, so the last setter
// decides the kind. A new one starts at zero.
Animator::Parameter& Animator::Ensure(std::string_view name, Kind kind) {
    if (Parameter* p = Find(name)) {
        p->Type = kind;
        return *p;
    }
    Parameter& p = _parameters.emplace_back();
    p.Name = std::string(name);
    p.Type = kind;
    return p;
}

void Animator::SetBool(std::string_view name, bool value) {
    Parameter& p = Ensure(name, Kind::Bool);
    const float v = value ? 1.0f : 0.0f;
    // The version moves only when the stored value differs, so setting the same bool each frame
    // does not look like a change.
    if (p.Value != v) {
        p.Value = v;
        ++_version;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p != nullptr && p->Value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Rejected before Ensure, so a bad value creates no parameter. A stored NaN would also differ
    // from itself and raise the version on every call.
    if (!std::isfinite(value))
        return;
    Parameter& p = Ensure(name, Kind::Float);
    // A direct set ends any damped motion; the next damped call starts from rest.
    p.Velocity = 0.0f;
    if (p.Value != value) {
        p.Value = value;
        ++_version;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (!std::isfinite(value) || !std::isfinite(deltaTime) || std::isnan(dampTime))
        return;
    // No damping time means a jump to the value, even in a step of zero length. With damping, a
    // zero or negative step leaves the parameter alone.
    if (dampTime <= 0.0f || deltaTime <= 0.0f) {
        if (dampTime <= 0.0f)
            SetFloat(name, value);
        return;
    }
    Parameter& p = Ensure(name, Kind::Float);
    // Critically damped spring, integrated exactly for one step (stable for any deltaTime).
    const float omega = 2.0f / dampTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x). Going from 0 to 1 with dampTime 0.2 and deltaTime 0.1, omega is 10, x
    // is 1 and decay about 0.368, so the value becomes about 0.26 and the velocity about 3.68.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = p.Value - value;
    const float temp = (p.Velocity + omega * change) * deltaTime;
    p.Velocity = (p.Velocity - omega * temp) * decay;
    const float next = value + (change + temp) * decay;
    if (p.Value != next) {
        p.Value = next;
        ++_version;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    return p != nullptr ? p->Value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    Parameter& p = Ensure(name, Kind::Integer);
    // Integers share the float storage, so they are exact only up to 16777216 in magnitude.
    const auto v = static_cast<float>(value);
    if (p.Value != v) {
        p.Value = v;
        ++_version;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name);
    // Rounds to the nearest whole number, so a parameter holding 1.5 reads as 2.
    return p != nullptr ? static_cast<int>(std::lround(p->Value)) : 0;
}

// Raises the version even if the trigger is already set, unlike the other setters.
void Animator::SetTrigger(std::string_view name) {
    Ensure(name, Kind::Trigger).Value = 1.0f;
    ++_version;
}

void Animator::ResetTrigger(std::string_view name) {
    // Only triggers: a bool of the same name is state the trigger calls must not touch.
    if (Parameter* p = Find(name); p != nullptr && p->Type == Kind::Trigger && p->Value != 0.0f) {
        p->Value = 0.0f;
        ++_version;
    }
}

// Reads and clears in one step, so one SetTrigger yields true to a single caller.
bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* p = Find(name);
    if (p == nullptr || p->Type != Kind::Trigger || p->Value == 0.0f)
        return false;
    p->Value = 0.0f;
    ++_version;
    return true;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

void Animator::Rebind() {
    _stateTime = 0.0f;
    ++_version;
}

void Animator::Update() {
    // A speed that is not a finite number holds the pose: one bad frame must not leave the
    // clock unusable for good.
    const float speed = std::isfinite(Speed) ? std::max(Speed, 0.0f) : 0.0f;
    // A negative Speed has become 0 by here, so it pauses the clock and does not run it backwards.
    _stateTime += GetTime().deltaTime * speed;
}

} // namespace hm
