// Animator: the named parameters (bools, floats, ints, triggers) that drive one model's
// animation, the controller asset it plays and its playback speed. Game code sets parameters;
// the model's poser reads them each frame, so the animation itself stays data of the model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace hm {

class Animator : public Component {
public:
    // The controller asset the model's states come from ("Player", "PlayerFirstPerson", ...).
    // Armour animators copy the body's so both play the same states.
    std::string RuntimeController;
    // Playback speed of the current state; 1 is normal, and below 0 or not finite holds it.
    float Speed = 1.0f;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // Moves towards `value` as a critically damped spring that gets there in about
    // `dampTime` seconds, stepped by `deltaTime`.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // A trigger stays set until a poser consumes it or it is reset; both leave other kinds be.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool ConsumeTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Back to the first state: the pose clock restarts, parameters keep their values.
    void Rebind();
    // Seconds since the last Rebind (advanced by Update, scaled by Speed).
    float StateTime() const { return _stateTime; }
    // Bumped by every parameter change and Rebind, so posers can tell a change happened.
    unsigned Version() const { return _version; }

    void Update() override;

private:
    enum class Kind { Bool, Float, Integer, Trigger };
    struct Parameter {
        std::string Name;
        Kind Type = Kind::Float;
        float Value = 0.0f;
        float Velocity = 0.0f; // of the damped float
    };

    Parameter* Find(std::string_view name);
    const Parameter* Find(std::string_view name) const;
    Parameter& Ensure(std::string_view name, Kind kind);

    // Few parameters per model: a flat list beats a map here.
    std::vector<Parameter> _parameters;
    float _stateTime = 0.0f;
    unsigned _version = 0;
};

} // namespace hm
