// FlyHandler: the fly button — switches fly mode, runs the flight countdown while flying and
// keeps the allowance in the "FlyData" record, shared by every world.
#pragma once

#include <memory>
#include <string>

#include "core/game_time.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer_handlers.h"

namespace hm {

class ChangePlayerController;
class FlyActivator;
class GameObject;
class PlayerController;
class Text;

class FlyHandler : public Component, public IPointerUpHandler {
public:
    static constexpr int START_MINUTES = 2;
    static constexpr int START_SECONDS = 0;

    struct Parts {
        // The time label: its object is shown only while a timed flight runs.
        Ref<Text> TimeT;
        Ref<GameObject> TimeGO;
        // The button's own object, hidden where flying is not allowed.
        Ref<GameObject> ButtonGO;
        Ref<FlyActivator> Activator;
    };

    explicit FlyHandler(Parts parts) : _parts(parts) {}

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The finger left the button; the keyboard's and the script's fly button end the same way.
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnFlyButtonReleased();
    void CloseFlyPopUp();

    // The touch controls answer this by swapping jump for the fly-up and fly-down buttons
    // (true) and back (false).
    Event<bool> OnFlyModeChanged;

    bool IsFlyMode() const { return _isFlyMode; }
    bool IsOfferOpen() const;
    const GameTime* Timer() const { return _timer.get(); }
    // "mm:ss" of the time left.
    std::string TimeLeftText() const;

private:
    void InitFlyData();
    void ShowButtonWhereFlyingIsAllowed();
    void OnChangeTime();
    void OnFlyOn();
    void UpdateLabel();
    void ToggleFlyMode();
    PlayerController* Controller() const;

    Parts _parts;
    std::unique_ptr<GameTime> _timer;
    bool _isFlyMode = false;
    bool _isStarted = false;
    Ref<ChangePlayerController> _changePlayer;
    Subscription _rewardAdd;
    Subscription _changeSeconds;
};

} // namespace hm
