// PolicyPrivateActivity: reading and writing "HasPlayed".
#include "settings/policy_private_activity.h"

#include "audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace hm {

// Opens the privacy panel when the stored flag is 0 and hides it otherwise.
void PolicyPrivateActivity::Awake() {
    KeyValueStore& store = GetEngine().Store();
    // Keeps the value from before the write below, so on a first launch the field stays 0 although
    // the store already holds 1.
    hasPlayed = store.GetInt(HAS_PLAYED_KEY, 0);
    GameObject* panel = PolicyPrivacyPanel.Get();
    if (hasPlayed != 0) {
        if (panel != nullptr)
            panel->SetActive(false);
        return;
    }
    store.SetInt(HAS_PLAYED_KEY, 1);
    if (panel != nullptr)
        panel->SetActive(true);
}

void PolicyPrivateActivity::ClosePanel() {
    SoundManager::PlaySoundUI("tap");
    if (GameObject* panel = PolicyPrivacyPanel.Get())
        panel->SetActive(false);
}

} // namespace hm
