// What the ads SDK is told about the player's privacy choice, read from the consent key.
#pragma once

#include <string_view>

#include "platform/sdk/ads_sdk.h"
#include "platform/store/key_value_store.h"

namespace hm {

// 1 once the player accepted the consent panel; absent or 0 before.
inline constexpr std::string_view GDRP_KEY = "GDRP";

bool IsConsentGiven(const KeyValueStore& store);

// Consent and sale of data follow the player's answer: until the panel is accepted the SDK
// gets no consent and a do-not-sell request, never an acceptance made on the player's behalf.
AdsSettings ConsentAdsSettings(const KeyValueStore& store);

} // namespace hm
