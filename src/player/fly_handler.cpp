// FlyHandler: the fly mode switch, the countdown and the "FlyData" record.
#include "player/fly_handler.h"

#include "audio/sound_manager.h"
#include "core/game_save.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "platform/voxel/controllers/player_controller.h"
#include "player/change_player_controller.h"
#include "player/fly_activator.h"
#include "worlds/world_initializator.h"

namespace hm {

// Switches flight on and off and keeps three things in step: the timer, the GameSave::FlyData
// record and the player's controller. A button release flips the record's IsStopTimer and the fly
// mode together; Update then drains the timer, whose second changes bring OnChangeTime to copy the
// time into the record, save it and end the flight at zero. LateUpdate settles any disagreement
// with the controller. A reward travels the other way, from the record into the timer.
void FlyHandler::OnEnable() {
    // Created once and kept across a disable, so the time left survives; it must exist before the
    // subscription to its event below.
    if (!_timer)
        _timer = std::make_unique<GameTime>();
    if (FlyActivator* activator = _parts.Activator.Get())
        _rewardAdd = Subscription(activator->RewardAddEvent, [this] { OnFlyOn(); });
    _changeSeconds = Subscription(_timer->OnChangeSeconds, [this] { OnChangeTime(); });
}

void FlyHandler::OnDisable() {
    _rewardAdd.Reset();
    _changeSeconds.Reset();
}

void FlyHandler::Start() {
    ShowButtonWhereFlyingIsAllowed();
    _changePlayer = GetScene().FindFirstActiveComponent<ChangePlayerController>();
    InitFlyData();
    // Set last: until the record and timer are filled, OnFlyButtonReleased ignores the button.
    _isStarted = true;
}

void FlyHandler::InitFlyData() {
    // A loaded record keeps its IsTimeFlyOn, so an allowance used up in one world is still used up
    // in the next and the button opens the offer. Only a record that is absent or fails to load is
    // replaced by a new one of 2:00.
    if (GameSave::IsHasFlyDataSave() && GameSave::LoadFlyData() && GameSave::FlyData) {
        _timer->SetMinute(GameSave::FlyData->RemainingMinutes);
        _timer->SetSecond(GameSave::FlyData->RemainingSeconds);
        // Every world starts on the ground: the countdown waits for the button.
        GameSave::FlyData->IsStopTimer = true;
    } else {
        GameSave::FlyData = std::make_shared<FlySaveData>();
        FlySaveData& data = *GameSave::FlyData;
        data.IsStopTimer = true;
        data.IsTimeFlyOn = true;
        data.IsUnlimitedFlyOn = false;
        data.RemainingMinutes = START_MINUTES;
        data.RemainingSeconds = START_SECONDS;
        _timer->SetMinute(data.RemainingMinutes);
        _timer->SetSecond(data.RemainingSeconds);
        GameSave::SaveFlyData();
    }
    // The record holds whole minutes and seconds only, so the fraction restarts at zero.
    _timer->SetMillisecond(0);
    UpdateLabel();
}

void FlyHandler::ShowButtonWhereFlyingIsAllowed() {
    // The world start decides the mode after this component has started, so the button
    // follows the flag rather than reading it once.
    if (GameObject* button = _parts.ButtonGO.Get();
        button != nullptr && button->ActiveSelf() != WorldInitializator::IsCanFly)
        button->SetActive(WorldInitializator::IsCanFly);
}

bool FlyHandler::IsOfferOpen() const {
    const FlyActivator* activator = _parts.Activator.Get();
    return activator != nullptr && activator->IsOpen();
}

void FlyHandler::Update() {
    ShowButtonWhereFlyingIsAllowed();
    const FlySaveData* data = GameSave::FlyData.get();
    // The record stays null until it is first loaded or created, and a paused or spent allowance
    // must not drain.
    if (data != nullptr && data->IsTimeFlyOn && !data->IsStopTimer)
        _timer->SubstractTime(GetTime().deltaTime);
    const InputState& input = GetEngine().Input();
    if (input.IsUp(InputButton::Fly))
        OnFlyButtonReleased();
}

// ToggleFlyMode sets _isFlyMode and the controller together, so a difference found here means the
// controller changed its state by itself.
void FlyHandler::LateUpdate() {
    PlayerController* controller = Controller();
    if (controller == nullptr)
        return;
    // The controller starts flying on a press of the fly button by itself; only fly mode,
    // which needs time left, may keep it up.
    if (!_isFlyMode && controller->IsFlying())
        controller->SetFlying(false);
    // A keyboard jump lands a flying player: that ends the flight and pauses the countdown.
    else if (_isFlyMode && !controller->IsFlying())
        OnFlyButtonReleased();
}

void FlyHandler::OnPointerUp(const PointerEventData& /*eventData*/) {
    OnFlyButtonReleased();
}

void FlyHandler::OnFlyButtonReleased() {
    if (!WorldInitializator::IsCanFly || !_isStarted || !GameSave::FlyData)
        return;
    FlySaveData& data = *GameSave::FlyData;
    // The offer appears only when the timed allowance is spent and flight is not unlimited;
    // nothing is toggled then.
    if (!data.IsTimeFlyOn && !data.IsUnlimitedFlyOn) {
        if (FlyActivator* activator = _parts.Activator.Get())
            activator->Open();
        return;
    }
    // Must flip along with ToggleFlyMode below, so that time runs exactly while flying: on the
    // ground the pair is stopped and off, one release makes it running and on, the next restores
    // it.
    data.IsStopTimer = !data.IsStopTimer;
    OnChangeTime();
    UpdateLabel();
    SoundManager::PlaySoundUI("tap");
    ToggleFlyMode();
}

// Copies the timer into the record. When it goes from 0:01 to 0:00, the record is marked stopped
// and spent before ToggleFlyMode lands the player, so listeners to OnFlyModeChanged already see
// the spent state. Unlimited flight skips all this and leaves the stored time as it was.
void FlyHandler::OnChangeTime() {
    if (!GameSave::FlyData)
        return;
    FlySaveData& data = *GameSave::FlyData;
    if (!data.IsUnlimitedFlyOn) {
        if (Text* label = _parts.TimeT.Get())
            label->Value = TimeLeftText();
        data.RemainingMinutes = _timer->Minute();
        data.RemainingSeconds = _timer->Second();
        if (data.RemainingMinutes <= 0 && data.RemainingSeconds <= 0) {
            data.RemainingMinutes = 0;
            data.RemainingSeconds = 0;
            data.IsStopTimer = true;
            data.IsTimeFlyOn = false;
            UpdateLabel();
            if (_isFlyMode)
                ToggleFlyMode();
        }
    }
    // Also reached in unlimited flight, because a button release has just changed IsStopTimer.
    GameSave::SaveFlyData();
}

// Answers the reward event by loading the timer from the record, the reverse of OnChangeTime.
// Without it the timer would still stand at the old time and the next second change would
// overwrite the reward.
void FlyHandler::OnFlyOn() {
    if (!GameSave::FlyData)
        return;
    _timer->SetMinute(GameSave::FlyData->RemainingMinutes);
    _timer->SetSecond(GameSave::FlyData->RemainingSeconds);
    _timer->SetMillisecond(0);
    if (Text* label = _parts.TimeT.Get())
        label->Value = TimeLeftText();
    // A reward taken in the air keeps the flight going rather than freezing its countdown.
    if (_isFlyMode) {
        GameSave::FlyData->IsStopTimer = false;
        GameSave::SaveFlyData();
    }
    UpdateLabel();
}

void FlyHandler::UpdateLabel() {
    const FlySaveData* data = GameSave::FlyData.get();
    const bool isShown = data != nullptr && !data->IsUnlimitedFlyOn && !data->IsStopTimer;
    if (GameObject* label = _parts.TimeGO.Get())
        label->SetActive(isShown);
}

// Leaves the record alone, so callers set IsStopTimer themselves. The mode flips and the event is
// raised even when there is no controller.
void FlyHandler::ToggleFlyMode() {
    _isFlyMode = !_isFlyMode;
    if (PlayerController* controller = Controller())
        controller->SetFlying(_isFlyMode);
    OnFlyModeChanged.Raise(_isFlyMode);
}

void FlyHandler::CloseFlyPopUp() {
    if (FlyActivator* activator = _parts.Activator.Get())
        activator->CloseFlyPopUp();
}

std::string FlyHandler::TimeLeftText() const {
    return _timer ? _timer->FormattedTime(false) : std::string();
}

PlayerController* FlyHandler::Controller() const {
    const ChangePlayerController* change = _changePlayer.Get();
    return change != nullptr ? change->GetController() : nullptr;
}

} // namespace hm
