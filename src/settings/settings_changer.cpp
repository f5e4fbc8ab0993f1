// SettingsChanger: the record's first form, what each choice sets, and where it is applied.
#include "settings/settings_changer.h"

#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "core/game_installer.h"
#include "core/game_save.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/voxel/controllers/first_person_controller.h"
#include "platform/voxel/controllers/third_person_controller.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/change_player_controller.h"

namespace hm {

namespace {
bool IsKnownType(int index) {
    return index >= 0 && index < static_cast<int>(SettingsChanger::DRAW_RANGE_BY_TYPE.size());
}

// What a first start writes. It differs from a bare record in the draw range and the
// sensitivity choice, so the window shows "normal" for a sensitivity of 4.
SettingsSaveData FirstStartSettings() {
    SettingsSaveData data;
    data.IsSoundMute = false;
    data.IsFarHight = false;
    data.IsShadowsOn = false;
    data.DrawRange = 4.0f;
    data.IsMusicMute = false;
    data.Sensitivity = 4.0f;
    data.VisualChunkCount = 4;
    data.DrawType = SettingsType::Low;
    data.SensitivityType = SettingsType::Medium;
    return data;
}
} // namespace

void SettingsChanger::Awake() {
    _world = GetScene().System<VoxelWorld>();
    _controller = GameInstaller::Link<ChangePlayerController>();
    LoadData();
}

float SettingsChanger::GetSensitivity(SettingsType type) {
    switch (type) {
    case SettingsType::Low:
        return SENSITIVITY_BY_TYPE[0];
    case SettingsType::High:
        return SENSITIVITY_BY_TYPE[2];
    default:
        return SENSITIVITY_BY_TYPE[1];
    }
}

void SettingsChanger::LoadData() {
    if (GameSave::IsHasSettingsDataSave() && GameSave::LoadSettingsData() &&
        GameSave::SettingsData) {
        const SettingsSaveData& data = *GameSave::SettingsData;
        SoundManager::SetSoundMuted(data.IsSoundMute);
        SoundManager::SetMusicMuted(data.IsMusicMute);
        ApplySensitivity(GetSensitivity(data.SensitivityType));
        // A draw type this game never writes (an edited record) leaves the scene's distance.
        ApplyDrawRange(data.DrawType);
        return;
    }
    // The scene's distance and fog stay until the player picks a range; they are the Low range
    // the record names. The look does take the record's Medium choice: the window shows
    // "normal" from the first start, and the view switch gives the record's value anyway.
    GameSave::SettingsData = std::make_shared<SettingsSaveData>(FirstStartSettings());
    GameSave::SaveSettingsData();
    ApplySensitivity(GetSensitivity(GameSave::SettingsData->SensitivityType));
}

void SettingsChanger::ChangeSound(int index) {
    const bool muted = index == OFF_INDEX;
    SoundManager::SetSoundMuted(muted);
    if (GameSave::SettingsData) {
        GameSave::SettingsData->IsSoundMute = muted;
        GameSave::SaveSettingsData();
    }
}

void SettingsChanger::ChangeMusic(int index) {
    const bool muted = index == OFF_INDEX;
    SoundManager::SetMusicMuted(muted);
    if (GameSave::SettingsData) {
        GameSave::SettingsData->IsMusicMute = muted;
        GameSave::SaveSettingsData();
    }
}

void SettingsChanger::ChangeSensitivity(int index) {
    if (!IsKnownType(index)) {
        Log::Warning("Settings: no sensitivity choice " + std::to_string(index) +
                     "; the sensitivity stays as it was.");
        return;
    }
    const float value = GetSensitivity(GetSettingType(index));
    ApplySensitivity(value);
    if (GameSave::SettingsData) {
        GameSave::SettingsData->Sensitivity = value;
        GameSave::SettingsData->SensitivityType = GetSettingType(index);
        GameSave::SaveSettingsData();
    }
}

void SettingsChanger::ChangeDrawRange(int index) {
    if (!IsKnownType(index)) {
        Log::Warning("Settings: no draw range choice " + std::to_string(index) +
                     "; the draw range stays as it was.");
        return;
    }
    ApplyDrawRange(GetSettingType(index));
    if (GameSave::SettingsData) {
        GameSave::SettingsData->VisualChunkCount =
            DRAW_RANGE_BY_TYPE[static_cast<std::size_t>(index)].VisualChunkCount;
        GameSave::SettingsData->DrawType = GetSettingType(index);
        GameSave::SaveSettingsData();
    }
}

void SettingsChanger::ApplySensitivity(float value) {
    // Only the active view: switching views gives the other one the stored value.
    ChangePlayerController* controller = _controller.Get();
    if (controller == nullptr)
        return;
    if (controller->IsFPSControllerActive()) {
        if (FirstPersonController* fps = controller->GetFPSController()) {
            fps->MouseLook.XSensitivity = value;
            fps->MouseLook.YSensitivity = value;
        }
    } else if (ThirdPersonController* tps = controller->GetTPSController()) {
        tps->HorizontalSpeed = value;
        tps->VerticalSpeed = value;
    }
}

bool SettingsChanger::ApplyDrawRange(SettingsType type) {
    const int index = static_cast<int>(type);
    if (!IsKnownType(index))
        return false;
    VoxelWorld* world = _world.Get();
    if (world == nullptr)
        return true;
    const DrawRangeLevel& level = DRAW_RANGE_BY_TYPE[static_cast<std::size_t>(index)];
    // No redraw of the loaded chunks: their meshes do not depend on the distance. The streamer
    // and the renderer read the new distance on their next frame and mesh only what came
    // into range.
    world->VisibleDistance = level.VisualChunkCount;
    world->FogDistance = level.FogDistance;
    return true;
}

} // namespace hm
