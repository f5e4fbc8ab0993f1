// MobileUIController: the on-screen joystick — a background with a stick that follows one
// finger and glides back when it lets go; its axes drive the player's walk.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace hm {

class Canvas;

class MobileUIController : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IDragHandler {
public:
    static constexpr int NO_POINTER = -2;
    // The glide back ends this close to the centre, in canvas world units.
    static constexpr float REST_DISTANCE = 0.1f;

    MobileUIController(Ref<RectTransform> stickRect = {}, Ref<RectTransform> centerReference = {})
        : _stickRect(stickRect), _centerReference(centerReference) {}

    // ---- scene values ----
    // Axis dead band in screen pixels, and a fifth of the stick's travel.
    float _radio = 5.0f;
    float _smoothTime = 0.5f;
    float _onPressScale = 1.5f;
    float _duration = 1.0f;
    Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color _pressColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Each -1, 0 or +1: the stick counts only once it is out of the dead band, and then fully.
    float Horizontal() const { return Axis(0); }
    float Vertical() const { return Axis(1); }
    // How far the stick may travel from the centre. Grows when the centre has moved since
    // start (the HUD was rescaled or shifted into the safe area).
    float radio() const;
    float smoothTime() const { return 1.0f - _smoothTime; }
    // Index in this frame's touches of the finger holding the stick, -1 if none.
    int GetTouchID() const;
    bool IsHeld() const { return _lastId != NO_POINTER; }
    int HoldingPointer() const { return _lastId; }
    Vec3 StickPosition() const;
    Vec3 StickScale() const;

    // Lets go of the stick at once; the stick starts from the canvas's origin and glides home.
    void SetToDefault();
    void ScaleJoysctick(bool increase);

    void Start() override;
    void Update() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    // The stick follows from the first movement, not only past the drag threshold.
    bool IsDragThresholdUsed() const override { return false; }
    void OnPointerUp(const PointerEventData& eventData) override;

private:
    float Axis(int axis) const;
    void CrossFade(Color to, float seconds);
    void StepAnimations(float dt);
    void SetStickPosition(Vec3 position);
    void Deactivate(const char* message);

    Ref<RectTransform> _stickRect;
    Ref<RectTransform> _centerReference;
    Vec3 _deathArea{0.0f};
    Vec3 _currentVelocity{0.0f};
    bool _isFree = false;
    int _lastId = NO_POINTER;
    Ref<Image> _stickImage;
    Ref<Image> _backImage;
    Ref<Canvas> _canvas;
    float _diff = 0.0f;
    Vec3 _pressScaleVector{1.0f};

    // The scale routine and the colour cross-fade, stepped each frame (stopping them is
    // dropping their state, as stopping a routine would be).
    bool _isScaling = false;
    Vec3 _scaleTarget{1.0f};
    float _scaleTime = 0.0f;
    bool _isFading = false;
    Color _fadeFromStick{1.0f}, _fadeFromBack{1.0f}, _fadeTo{1.0f};
    float _fadeTime = 0.0f;
    float _fadeDuration = 0.0f;
};

// One step of a critically damped spring towards `target`, as a camera or a stick eases in;
// `velocity` carries the spring's state between frames.
Vec3 SmoothDampTowards(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

} // namespace hm
