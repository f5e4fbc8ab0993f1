// Reading the consent key into the ads SDK's settings.
#include "settings/ads_consent.h"

namespace hm {

bool IsConsentGiven(const KeyValueStore& store) {
    return store.GetInt(GDRP_KEY, 0) == 1;
}

AdsSettings ConsentAdsSettings(const KeyValueStore& store) {
    AdsSettings settings;
    settings.UserConsent = IsConsentGiven(store);
    settings.CcpaOptedInToSale = settings.UserConsent;
    settings.EventsOnMainThread = true;
    return settings;
}

} // namespace hm
