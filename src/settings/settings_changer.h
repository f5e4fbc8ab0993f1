// SettingsChanger: applies the player's settings (sound and music mutes, look sensitivity, draw
// range) to the sound manager, the active view and the voxel world, and keeps "SettingsData".
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "settings/settings_type.h"

namespace hm {

class ChangePlayerController;
class VoxelWorld;

class SettingsChanger : public Component {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "SettingsChangerLink";

    // What each draw-range choice gives the world, by SettingsType.
    struct DrawRangeLevel {
        int VisualChunkCount;
        float FogDistance;
    };
    static constexpr std::array<float, 3> SENSITIVITY_BY_TYPE{3.0f, 4.0f, 5.0f};
    static constexpr std::array<DrawRangeLevel, 3> DRAW_RANGE_BY_TYPE{
        {{4, 65.0f}, {6, 90.0f}, {8, 120.0f}}};
    // Drop-down index of the "off" entry of the sound and music choices.
    static constexpr int OFF_INDEX = 1;

    // Reads the record, or writes the first one, before any other component of the scene asks
    // the world how far it reaches.
    void Awake() override;

    void ChangeSound(int index);
    void ChangeMusic(int index);
    void ChangeSensitivity(int index);
    void ChangeDrawRange(int index);

    static float GetSensitivity(SettingsType type);
    static SettingsType GetSettingType(int index) { return static_cast<SettingsType>(index); }
    void LoadData();

private:
    void ApplySensitivity(float value);
    // False, and nothing changed, for a choice outside the table.
    bool ApplyDrawRange(SettingsType type);

    Ref<VoxelWorld> _world;
    Ref<ChangePlayerController> _controller;
};

} // namespace hm
