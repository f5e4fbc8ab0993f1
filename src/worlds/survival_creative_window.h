// SurvivalCreativeWindow: the main menu's world list — the saved worlds of both modes as slots,
// the counter, the create button, and the one-time install of the preset worlds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/voxel/types/game_mode.h"
#include "platform/voxel/world_file/world_folders.h"
#include "ui/window.h"

namespace hm {

class ChooseWorldTypePopUp;
class Localization;
class MainMenuPopUps;
class Resources;
class SaveWorldSlot;
class WindowInfoPopUp;

class SurvivalCreativeWindow : public Window {
public:
    static constexpr int MAX_SLOTS = 10;
    static constexpr float STANDART_CONTENT_SIZE = 352.0f;
    static constexpr float OFFSET = 111.1f;
    static constexpr float START_POSITION = -64.1f;
    static constexpr float SLOT_GROWTH = 131.1f;
    static constexpr std::string_view PRESET_KEY = "SETUP.PRESET.WORLD.2";
    static constexpr std::string_view PRESET_FOLDER = "PresetWorlds/";
    static constexpr std::string_view PRESET_DATE = "14.02.2022";
    static constexpr std::string_view TITLE_TERM = "MenuTitleWorlds";
    static constexpr std::string_view INFO_TERM = "createworldtip";

    struct MetaWordlFile {
        std::string name;
        std::string key;
        std::string value;
        GameMode m_gameMode = GameMode::SurvivalMode;
        MetaWordlFile(std::string worldName, GameMode gameMode, std::int32_t seed,
                      WorldGeneratorType worldType);
    };
    static const std::vector<MetaWordlFile>& PresetWorlds();

    // Makes one empty slot under the list's content; the scene gives the template.
    using SlotTemplate = std::function<SaveWorldSlot&(Transform& content)>;

    struct Links {
        Ref<GameObject> Content;
        Ref<MainMenuPopUps> PopUp;
        Ref<Text> WorldCountT;
        Ref<Button> CreateNewWorldB;
        Ref<GameObject> FakeLoadingScreen;
        Ref<Window> MainMenuWindow;
        Ref<ChooseWorldTypePopUp> CreateWorldPopUp;
        Ref<WindowInfoPopUp> WindowInfo;
    };

    SurvivalCreativeWindow(SlotTemplate slotTemplate, std::filesystem::path userDataFolder,
                           const Resources* resources, const Localization* localization);

    void SetLinks(Links links) { _links = std::move(links); }

    // Builds the list afresh (installing the presets on the first opening).
    void OpenSinglePlay();
    void LoadSavedWorlds(GameMode mode);
    // Names of every listed world of both modes.
    std::vector<std::string> GetWorldNames() const;
    bool IsListed(std::string_view name) const;
    void DeleteWorldSlot(std::string_view deleteName, GameMode mode);
    // Relabels the slot and moves the file and the metadata record; false when the file could
    // not be moved (the slot and records then stay as they were).
    bool ChangeSlot(std::string_view lastName, std::string_view newName, GameMode mode,
                    WorldGeneratorType worldType);
    void ChangeSlotsPositions();
    void DeleteSlotList();
    void SetWindowInfo();
    void ChangeCreateWorldButtonStatus();
    void SetPresetWorld();
    static std::string BytesToString(std::int64_t byteCount);
    static std::string GetNameWithoutFormat(std::string_view name);

    void OpenMainWindow();
    void OpenCreateWorldWindow();
    void OpenInfo();

    const std::vector<Ref<SaveWorldSlot>>& Slots() const { return _slots; }
    float ContentSize() const { return _contentSize; }
    const WorldFolders& Folders() const { return _folders; }
    const Localization* GetLocalization() const { return _localization; }

private:
    std::string Localized(std::string_view term) const;
    void PlaceSlot(SaveWorldSlot& slot, int index) const;
    // The chest records a freshly installed preset brings ("PresetWorlds/{name}.records.json").
    void InstallPresetRecords(const MetaWordlFile& preset);

    SlotTemplate _slotTemplate;
    WorldFolders _folders;
    const Resources* _resources;
    const Localization* _localization;
    Links _links;
    std::vector<Ref<SaveWorldSlot>> _slots;
    int _currentSlotsCount = 0;
    float _contentSize = STANDART_CONTENT_SIZE;
};

} // namespace hm
