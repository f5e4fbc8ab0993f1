// The "SettingsData" record: the player's sound, view and control settings.
#pragma once

#include "settings/settings_type.h"

namespace hm {

// Keeps the player's settings as plain values whose initializers apply until something overwrites
// them, and offers them to a visitor.
struct SettingsSaveData {
    bool IsSoundMute = false;
    bool IsFarHight = false;
    bool IsShadowsOn = false;
    float DrawRange = 0.0f;
    bool IsMusicMute = false;
    float Sensitivity = 4.0f;
    int VisualChunkCount = 4;
    SettingsType DrawType = SettingsType::Low;
    SettingsType SensitivityType = SettingsType::Low;

    // Each field goes to the visitor as a modifiable lvalue, so one visitor can read the values
    // and another can fill them.
    template <class V>
    void Describe(V& v) {
        v("IsSoundMute", IsSoundMute);
        v("IsFarHight", IsFarHight);
        v("IsShadowsOn", IsShadowsOn);
        v("DrawRange", DrawRange);
        v("IsMusicMute", IsMusicMute);
        v("Sensitivity", Sensitivity);
        v("VisualChunkCount", VisualChunkCount);
        v("DrawType", DrawType);
        v("SensitivityType", SensitivityType);
    }
};

} // namespace hm
