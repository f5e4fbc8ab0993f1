// SurvivalCreativeWindow: listing the saved worlds, laying out their slots and installing the
// preset worlds.
#include "worlds/survival_creative_window.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "audio/sound_manager.h"
#include "core/main_menu_installer.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/json/json.h"
#include "platform/loc/localization.h"
#include "platform/res/resources.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/rect_transform.h"
#include "ui/window_info_pop_up.h"
#include "worlds/choose_world_type_pop_up.h"
#include "worlds/common_back_ground_controller.h"
#include "worlds/meta_data.h"
#include "worlds/meta_data_saver.h"
#include "worlds/save_world_slot.h"
#include "worlds/world_settings.h"

namespace hm {

// Builds the world list from the files on disk and keeps its slots, counter and scroll height in
// step. OpenSinglePlay installs the presets once, clears the old slots and goes through both
// modes, pairing each world file with the record stored under its mode and name. DeleteWorldSlot
// and ChangeSlot then alter that list in place instead of reading the folders again. _slots and
// _contentSize are shared by these steps: the loading and placing methods bring them up to date,
// and SetWindowInfo puts them on screen, so it has to come last.
SurvivalCreativeWindow::MetaWordlFile::MetaWordlFile(std::string worldName, GameMode gameMode,
                                                     std::int32_t seed,
                                                     WorldGeneratorType worldType)
    : name(std::move(worldName)), key(MetaDataSaver::MetaKey(gameMode, name)),
      value(json::Write(MetaData(std::string(PRESET_DATE), gameMode, seed, worldType))),
      m_gameMode(gameMode) {}

// A preset's name serves as its world file's name, its resource name and the end of its store key,
// so changing it here means renaming the resources as well. The names are also compared in
// ReportWorldEntered.
const std::vector<SurvivalCreativeWindow::MetaWordlFile>& SurvivalCreativeWindow::PresetWorlds() {
    static const std::vector<MetaWordlFile> PRESETS{
        {"Medieval Village by Tarnwick", GameMode::CreativeMode, 5, WorldGeneratorType::Standart},
        {"Survival world by Tarnwick", GameMode::SurvivalMode, 100, WorldGeneratorType::Island},
        {"Sandbox world Tarnwick", GameMode::CreativeMode, 7, WorldGeneratorType::Standart},
    };
    return PRESETS;
}

// The resources and localization are kept as plain pointers and must outlive the window. Either
// may be null: no preset file is then installed, or the bare terms are shown.
SurvivalCreativeWindow::SurvivalCreativeWindow(SlotTemplate slotTemplate,
                                               std::filesystem::path userDataFolder,
                                               const Resources* resources,
                                               const Localization* localization)
    : _slotTemplate(std::move(slotTemplate)), _folders(std::move(userDataFolder)),
      _resources(resources), _localization(localization) {}

std::string SurvivalCreativeWindow::Localized(std::string_view term) const {
    return _localization != nullptr ? _localization->Get(term) : std::string(term);
}

void SurvivalCreativeWindow::OpenSinglePlay() {
    KeyValueStore& store = GetEngine().Store();
    // The flag makes the installation happen once, so a preset the player deletes does not come
    // back when the list is next opened.
    if (!store.HasKey(PRESET_KEY)) {
        SetPresetWorld();
        store.SetInt(PRESET_KEY, 1);
    }
    // LoadSavedWorlds appends to _slots and adds to both totals, so all three are reset before the
    // first mode is read.
    DeleteSlotList();
    _currentSlotsCount = 0;
    _contentSize = STANDART_CONTENT_SIZE;
    WorldSettings* settings = WorldSettings::Instance();
    // This order puts survival worlds above creative ones. When settings exist, their mode is left
    // at CreativeMode after the loop.
    for (const GameMode mode : {GameMode::SurvivalMode, GameMode::CreativeMode}) {
        if (settings != nullptr)
            settings->Mode = mode;
        LoadSavedWorlds(mode);
    }
    SetWindowInfo();
}

void SurvivalCreativeWindow::SetPresetWorld() {
    for (const MetaWordlFile& preset : PresetWorlds()) {
        const std::optional<std::filesystem::path> file =
            _folders.WorldFilePath(preset.m_gameMode, preset.name);
        // A file already in place is kept, so its saved chunks are not overwritten by the
        // preset's.
        if (file && !std::filesystem::exists(*file)) {
            std::optional<std::vector<std::uint8_t>> bytes;
            if (_resources != nullptr)
                bytes = _resources->ReadBytes(std::string(PRESET_FOLDER) + preset.name + ".bytes");
            if (!bytes) {
                Log::Warning("preset world '" + preset.name + "' is not among the resources");
            } else {
                // The error code is not examined: if the folder could not be made, the stream
                // fails to open and the test of out below reports it.
                std::error_code ec;
                std::filesystem::create_directories(file->parent_path(), ec);
                std::ofstream out(*file, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(bytes->data()),
                          static_cast<std::streamsize>(bytes->size()));
                if (!out)
                    Log::Error("cannot write the preset world '" + file->string() + "'");
                else
                    InstallPresetRecords(preset);
            }
        }
        // This runs for each preset, even when its file was already there. A record alone puts
        // nothing in the list, since slots are made from files.
        GetEngine().Store().SetString(preset.key, preset.value);
    }
}

// The records file is optional: a preset without one is installed with its world file and metadata
// alone.
void SurvivalCreativeWindow::InstallPresetRecords(const MetaWordlFile& preset) {
    if (_resources == nullptr)
        return;
    const std::string path = std::string(PRESET_FOLDER) + preset.name + ".records.json";
    const std::optional<std::string> text = _resources->ReadText(path);
    if (!text)
        return;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the one test below catches both bad JSON and a wrong top-level type.
    const nlohmann::json records = nlohmann::json::parse(*text, nullptr, false);
    if (!records.is_object()) {
        Log::Error("preset records '" + path + "' do not read as a JSON object");
        return;
    }
    KeyValueStore& store = GetEngine().Store();
    for (const auto& [key, value] : records.items()) {
        // Only the preset's own records, and never over what the player already has.
        if (key.rfind(preset.name, 0) != 0 || !value.is_string() || store.HasKey(key))
            continue;
        store.SetString(key, value.get<std::string>());
    }
}

// Appends a slot for each world file of one mode. It needs the content object and the slot
// template, and leaves the list unchanged without them.
void SurvivalCreativeWindow::LoadSavedWorlds(GameMode mode) {
    const KeyValueStore& store = GetEngine().Store();
    GameObject* content = _links.Content.Get();
    if (content == nullptr || !_slotTemplate)
        return;
    for (const WorldFileEntry& entry : _folders.List(mode)) {
        const std::string key = MetaDataSaver::MetaKey(mode, entry.Name);
        // A file the key store knows nothing of belongs to no world this installation made
        // (or its record was lost); it is shown as damaged instead of opened with guesses.
        const bool hasKey = store.HasKey(key);
        // An absent key and a record that does not parse both end as an empty meta, and so as a
        // damaged slot below.
        const std::optional<MetaData> meta = hasKey ? ReadMetaData(store, key) : std::nullopt;
        SaveWorldSlot& slot = _slotTemplate(content->GetTransform());
        slot.FakeLoadingScreen = _links.FakeLoadingScreen;
        slot.SetGameMode(mode);
        slot.SetName(entry.Name);
        slot.SetSize(BytesToString(static_cast<std::int64_t>(entry.Size)));
        if (meta) {
            slot.SetWorldTypeName(meta->WorldType);
            slot.SetSaveDate(meta->SaveTime);
            slot.SetWorldGenerationType(meta->WorldType);
            slot.Seed = meta->Seed;
        } else {
            slot.SetDamaged();
        }
        slot.SetActions(_links.PopUp.Get(), this);
        // The size is read before the slot is added, so the first gets index 0, and creative
        // worlds continue where survival ones stopped.
        PlaceSlot(slot, static_cast<int>(_slots.size()));
        _slots.emplace_back(slot);
        // The count does not yet include this slot, so growth starts with the fourth: five worlds
        // add two steps of SLOT_GROWTH.
        if (_currentSlotsCount >= 3)
            _contentSize += SLOT_GROWTH;
        ++_currentSlotsCount;
    }
}

// Index 0 sits at START_POSITION and index 2 at START_POSITION - 2 * OFFSET.
void SurvivalCreativeWindow::PlaceSlot(SaveWorldSlot& slot, int index) const {
    if (RectTransform* rect = slot.MyRectTransform())
        rect->AnchoredPosition.y = START_POSITION - OFFSET * static_cast<float>(index);
}

std::vector<std::string> SurvivalCreativeWindow::GetWorldNames() const {
    std::vector<std::string> names;
    for (const Ref<SaveWorldSlot>& slot : _slots) {
        if (const SaveWorldSlot* s = slot.Get())
            names.push_back(s->GetName());
    }
    return names;
}

// The mode is not compared, so a name used by a survival world also counts as listed for a
// creative one.
bool SurvivalCreativeWindow::IsListed(std::string_view name) const {
    for (const Ref<SaveWorldSlot>& slot : _slots) {
        if (const SaveWorldSlot* s = slot.Get(); s != nullptr && s->GetName() == name)
            return true;
    }
    return false;
}

// Removes the record and the slot but not the world file. If the file stays on disk, the next
// OpenSinglePlay lists it as damaged, because its key is gone.
void SurvivalCreativeWindow::DeleteWorldSlot(std::string_view deleteName, GameMode mode) {
    GetEngine().Store().DeleteKey(MetaDataSaver::MetaKey(mode, deleteName));
    for (auto it = _slots.begin(); it != _slots.end(); ++it) {
        SaveWorldSlot* slot = it->Get();
        // Both parts are compared because a survival and a creative world may share a name.
        if (slot != nullptr && slot->GetName() == deleteName && slot->GetMode() == mode) {
            GetEngine().DestroyImmediate(slot->GetGameObject());
            _slots.erase(it);
            // The erase invalidates the iterator, so the loop must end here.
            break;
        }
    }
    // This recomputes _contentSize, which SetWindowInfo then applies, so the order matters.
    ChangeSlotsPositions();
    SetWindowInfo();
}

// Renames the file first and touches the slot and record only once that has worked, so a false
// return leaves all three as they were.
bool SurvivalCreativeWindow::ChangeSlot(std::string_view lastName, std::string_view newName,
                                        GameMode mode, WorldGeneratorType worldType) {
    if (!std::filesystem::exists(_folders.ModeFolder(mode)))
        return false;
    SaveWorldSlot* slot = nullptr;
    for (const Ref<SaveWorldSlot>& s : _slots) {
        if (SaveWorldSlot* candidate = s.Get(); candidate != nullptr &&
                                                candidate->GetName() == lastName &&
                                                candidate->GetMode() == mode)
            slot = candidate;
    }
    const auto from = _folders.WorldFilePath(mode, lastName);
    const auto to = _folders.WorldFilePath(mode, newName);
    if (slot == nullptr || !from || !to)
        return false;
    std::error_code ec;
    // An existing file at the target path is replaced, so the caller must make sure beforehand
    // that the new name is free.
    std::filesystem::rename(*from, *to, ec);
    if (ec) {
        Log::Error("cannot rename the world file '" + from->string() + "' to '" + to->string() +
                   "': " + ec.message());
        return false;
    }
    slot->SetName(newName);
    slot->SetGameMode(mode);
    slot->SetWorldTypeName(worldType);
    slot->SetWorldGenerationType(worldType);
    KeyValueStore& store = GetEngine().Store();
    const std::string oldKey = MetaDataSaver::MetaKey(mode, lastName);
    // The record moves to the new key with its date and seed unchanged. When the old one does not
    // read, only the file and the slot take the new name.
    if (std::optional<MetaData> meta = ReadMetaData(store, oldKey)) {
        slot->SetSaveDate(meta->SaveTime);
        if (const WorldSettings* settings = WorldSettings::Instance())
            meta->Mode = settings->Mode;
        WriteMetaData(store, MetaDataSaver::MetaKey(mode, newName), *meta);
        store.DeleteKey(oldKey);
    }
    return true;
}

void SurvivalCreativeWindow::ChangeSlotsPositions() {
    // Starts again from the base height, so repeated calls do not add up.
    _contentSize = STANDART_CONTENT_SIZE;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (SaveWorldSlot* slot = _slots[i].Get())
            PlaceSlot(*slot, static_cast<int>(i));
        // Growth begins with the fifth slot: six slots add two steps of OFFSET.
        if (i >= 4)
            _contentSize += OFFSET;
    }
    if (GameObject* content = _links.Content.Get()) {
        if (RectTransform* rect = content->GetComponent<RectTransform>())
            rect->SizeDelta.y = _contentSize;
    }
}

// Slots already destroyed elsewhere resolve to null and are skipped, and clearing the vector drops
// their references too.
void SurvivalCreativeWindow::DeleteSlotList() {
    for (const Ref<SaveWorldSlot>& slot : _slots) {
        if (SaveWorldSlot* s = slot.Get())
            GetEngine().DestroyImmediate(s->GetGameObject());
    }
    _slots.clear();
}

void SurvivalCreativeWindow::SetWindowInfo() {
    if (Text* counter = _links.WorldCountT.Get()) {
        counter->Value = Localized(TITLE_TERM) + " " + std::to_string(_slots.size()) + "/" +
                         std::to_string(MAX_SLOTS);
    }
    ChangeCreateWorldButtonStatus();
    if (GameObject* content = _links.Content.Get()) {
        if (RectTransform* rect = content->GetComponent<RectTransform>())
            rect->SizeDelta.y = _contentSize;
    }
}

void SurvivalCreativeWindow::ChangeCreateWorldButtonStatus() {
    // Only the button is limited. LoadSavedWorlds lists every file it finds, so the counter can go
    // above MAX_SLOTS.
    if (Button* create = _links.CreateNewWorldB.Get())
        create->Interactable = static_cast<int>(_slots.size()) < MAX_SLOTS;
}

std::string SurvivalCreativeWindow::BytesToString(std::int64_t byteCount) {
    static constexpr const char* UNITS[] = {"Byt", "KB", "MB", "GB", "TB", "PB", "EB"};
    // Zero is answered here because its logarithm is minus infinity and gives no usable unit.
    if (byteCount == 0)
        return "0Byt";
    const double magnitude = std::fabs(static_cast<double>(byteCount));
    // The unit is the whole part of the base-1024 logarithm: 1536 gives about 1.06, so unit 1, and
    // is shown as "1.5 KB".
    int unit = static_cast<int>(std::floor(std::log(magnitude) / std::log(1024.0)));
    // Keeps the index within the seven entries of UNITS.
    unit = std::min(unit, 6);
    // Rounding follows the choice of unit, so 1048575 bytes is shown as "1024 KB".
    const double value = std::round(magnitude / std::pow(1024.0, unit) * 10.0) / 10.0;
    char text[48];
    // One decimal only when there is one, as the device's general number format shows it.
    std::snprintf(text, sizeof text, "%.*f %s", value == std::floor(value) ? 0 : 1,
                  byteCount < 0 ? -value : value, UNITS[unit]);
    return text;
}

std::string SurvivalCreativeWindow::GetNameWithoutFormat(std::string_view name) {
    constexpr std::string_view EXTENSION = ".bytes";
    // The length test comes first because a shorter name would make the subtraction wrap and
    // substr throw. One ending is removed: "a.bytes.bytes" becomes "a.bytes".
    if (name.size() >= EXTENSION.size() && name.substr(name.size() - EXTENSION.size()) == EXTENSION)
        name.remove_suffix(EXTENSION.size());
    return std::string(name);
}

void SurvivalCreativeWindow::OpenMainWindow() {
    SoundManager::PlaySoundUI("tap");
    if (Window* main = _links.MainMenuWindow.Get())
        main->OpenWindow();
    if (CommonBackGroundController* background =
            MainMenuInstaller::Link<CommonBackGroundController>().Get())
        background->OpenLogo();
    // The slots are not kept while the main window shows, as OpenSinglePlay builds them anew.
    DeleteSlotList();
    CloseWindow();
}

// The list is not closed here, so it stays open behind the pop-up.
void SurvivalCreativeWindow::OpenCreateWorldWindow() {
    SoundManager::PlaySoundUI("tap");
    if (ChooseWorldTypePopUp* create = _links.CreateWorldPopUp.Get())
        create->Open();
}

void SurvivalCreativeWindow::OpenInfo() {
    // The scene's info pop-up, from the registry when none was given.
    WindowInfoPopUp* info = _links.WindowInfo.Get();
    if (info == nullptr)
        info = MainMenuInstaller::Link<WindowInfoPopUp>().Get();
    // With no pop-up from either source, the press does nothing.
    if (info != nullptr)
        info->Open(INFO_TERM);
}

} // namespace hm
