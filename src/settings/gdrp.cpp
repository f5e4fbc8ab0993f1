// GDRP: showing the panel, storing the answer and handing it to the ads SDK.
#include "settings/gdrp.h"

#include "audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/browser.h"
#include "settings/ads_consent.h"

namespace hm {

// Shows the consent panel while no acceptance is stored. Close writes the key that Start reads on
// a later launch, while Exit writes nothing.
void GDRP::Start() {
    if (GameObject* p = panel.Get())
        p->SetActive(!IsConsentGiven(GetEngine().Store()));
}

void GDRP::Close() {
    SoundManager::PlaySoundUI("tap");
    if (GameObject* p = panel.Get())
        p->SetActive(false);
    // Must come before ConsentAdsSettings, which reads the key back from the store; in the other
    // order the SDK would be told the earlier answer.
    GetEngine().Store().SetInt(GDRP_KEY, 1);
    if (_ads != nullptr && _ads->IsInitialized()) {
        const AdsSettings consent = ConsentAdsSettings(GetEngine().Store());
        _ads->UpdateConsent(consent.UserConsent, consent.CcpaOptedInToSale);
    }
}

void GDRP::OpenPolicy() {
    SoundManager::PlaySoundUI("tap");
    if (_browser != nullptr)
        _browser->OpenUrl(_policyUrl);
}

void GDRP::Exit() {
    GetEngine().RequestQuit();
}

} // namespace hm
