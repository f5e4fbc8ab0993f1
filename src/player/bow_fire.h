// BowFire: drawing and releasing the player's bow, and launching the arrow it shoots. In the
// world the interaction handler decides the draw and the shot, and this follows its events
// (the aim marker, the arrow's flight); without a handler it listens to both character
// controllers itself.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"

namespace hm {

class Arrow;
class ArrowTargetHandler;
class PlayerAvatar;
class PlayerController;
struct ItemDefinition;

class BowFire : public Component {
public:
    static constexpr float MAX_FIRE_POWER = 30.0f;
    // From the centre of the player's capsule: a little right, at the eye and just behind it.
    static constexpr Vec3 ARROW_LAUNCH_OFFSET{0.2f, 0.7f, -0.1f};

    // Raised with true when the bow is drawn and false when it is released; the touch
    // controls swap their action while it is drawn.
    Event<bool> OnChangeBowFireStatus;

    Ref<ArrowTargetHandler> _arrowHandler;
    // Off where the interaction handler drives the bow: this then follows its events.
    bool ListenToControllers = true;

    // Draws when the selected item is a bow; true when it was drawn (even without arrows:
    // the release then shoots nothing).
    bool TryDrawBow();
    // Shoots (when it has arrows) and lowers a drawn bow; nothing when it is not drawn.
    void ReleaseBow();
    // Launches one arrow from the player along the camera; null without a bow in hand or
    // without arrows.
    Arrow* ShootArrow();
    // Takes an arrow from the pool and sends it along the camera with these values; the
    // caller has already used up the arrow item. Null when the pool has none.
    Arrow* LaunchArrow(int damage, float hitDelay, float range, float firePower);

    bool IsBowFireActive() const { return _isBowFireActive; }
    float FirePower() const { return _firePower; }
    // Rounded `firePower` × (the holder's damage + the arrow's "hitDamage") / MAX_FIRE_POWER.
    static int BowDamage(float firePower, int hitDamage, int arrowDamage);

    void OnEnable() override;
    void OnDisable() override;

private:
    PlayerAvatar* Avatar() const;
    PlayerController* ActiveController() const;
    const ItemDefinition* ArrowDefinition();
    void OnPress(bool isFirstPerson);
    void OnRelease(bool isFirstPerson);
    bool IsViewActive(bool isFirstPerson) const;
    void SetCrosshairShown(bool isShown) const;
    void FollowHandler();
    void ShowDrawn(bool isDrawn);

    const ItemDefinition* _arrowDef = nullptr;
    bool _isBowFireActive = false;
    bool _isAction = false;
    float _firePower = 0.0f;
    std::vector<Subscription> _subscriptions;
};

} // namespace hm
