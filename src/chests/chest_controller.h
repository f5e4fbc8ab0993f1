// ChestController: the animations of the main menu's two decorative reward chests and the
// camera zoom onto them.
#pragma once

#include <string_view>

#include "chests/state_animator.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace hm {

class ChestController : public Component {
public:
    // The three animators are components of the scene that also implement StateAnimator; an
    // empty or foreign one is passed over.
    ChestController(Ref<Component> dailyChest, Ref<Component> rewardChest,
                    Ref<Component> cameraZoomer)
        : DailyChest(dailyChest), RewardChest(rewardChest), CameraZoomer(cameraZoomer) {}

    void Start() override;
    void OnDestroy() override;

    Ref<Component> DailyChest;
    Ref<Component> RewardChest;
    Ref<Component> CameraZoomer;
    bool DailyShowOnStart = false;
    bool RewardShowOnStart = false;
    // The development shortcuts (keys A, S, Z, X for the four operations) wait for keyboard
    // keys in the engine's input state; the flag is kept for the scene that sets it.
    bool Debug = false;

    // The last controller that started, or null.
    static ChestController* Instance() { return _instance.Get(); }

    void ShowDailyChest();
    void ShowRewardChest();
    void OpenDailyChest();
    void OpenRewardChest();

private:
    static void Play(const Ref<Component>& animator, std::string_view state);
    static void SetTrigger(const Ref<Component>& animator, std::string_view trigger);

    static inline Ref<ChestController> _instance;
};

} // namespace hm
