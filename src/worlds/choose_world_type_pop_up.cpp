// ChooseWorldTypePopUp: the choices of a new world and its creation.
#include "worlds/choose_world_type_pop_up.h"

#include "audio/sound_manager.h"
#include "core/main_menu_installer.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/loc/localization.h"
#include "platform/store/key_value_store.h"
#include "services/analytics_manager.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"
#include "worlds/main_menu_pop_ups.h"
#include "worlds/meta_data.h"
#include "worlds/meta_data_saver.h"
#include "worlds/survival_creative_window.h"
#include "worlds/world_seed_generator.h"
#include "worlds/world_settings.h"

namespace hm {

// Runs the form for a new world, from its default choices to loading the world scene. Open resets
// the shared WorldSettings and the lists, the dropdown handlers write each choice straight into
// those settings, and the name is kept here until Create. Create checks the name, completes the
// settings with name and seed, stores the metadata and asks for the scene. The controls are
// listened to only while the component is enabled.
ChooseWorldTypePopUp::ChooseWorldTypePopUp(Views views, const Localization* localization)
    : _views(std::move(views)), _loc(localization) {}

std::string ChooseWorldTypePopUp::Localized(std::string_view term) const {
    return _loc != nullptr ? _loc->Get(term) : std::string(term);
}

void ChooseWorldTypePopUp::OnEnable() {
    // Dropping old subscriptions first keeps one handler per control even if this runs twice in a
    // row.
    _subscriptions.clear();
    if (Dropdown* mode = _views.ModeDropdown.Get())
        _subscriptions.emplace_back(mode->OnValueChanged, [this](int i) { OnChangeGameMode(i); });
    if (Dropdown* generator = _views.GeneratorDropdown.Get()) {
        _subscriptions.emplace_back(generator->OnValueChanged,
                                    [this](int i) { OnChangeWorldGenerator(i); });
    }
    if (InputField* field = _views.NameField.Get()) {
        _subscriptions.emplace_back(field->OnEndEdit,
                                    [this](const std::string& name) { OnEndEditWorldName(name); });
    }
}

void ChooseWorldTypePopUp::OnDisable() {
    _subscriptions.clear();
}

bool ChooseWorldTypePopUp::IsOpen() const {
    const GameObject* window = _views.Window.Get();
    return window != nullptr && window->ActiveSelf();
}

void ChooseWorldTypePopUp::Initialization() {
    // Each opening starts again from these two values, which must match row 0 of both lists,
    // because the lists select that row without raising an event.
    if (WorldSettings* settings = WorldSettings::Instance()) {
        settings->Mode = GameMode::CreativeMode;
        settings->WorldType = WorldGeneratorType::Standart;
    }
    // The two mode names are looked up once and kept, while the generator names are looked up at
    // each opening.
    if (!_isInitialize) {
        _locSurvival = Localized(LocSurvival);
        _locCreative = Localized(LocCreative);
        _isInitialize = true;
    }
}

void ChooseWorldTypePopUp::ChangeModeList() {
    Dropdown* mode = _views.ModeDropdown.Get();
    if (mode == nullptr)
        return;
    mode->ClearOptions();
    // The row order is what OnChangeGameMode reads: 0 is creative, 1 is survival. The sprites are
    // indexed the other way round, so creative takes MODE_SPRITES[1]. Rows 2 and 3 are blank and
    // change nothing when picked.
    mode->AddOptions({{_locCreative, std::string(MODE_SPRITES[1])},
                      {_locSurvival, std::string(MODE_SPRITES[0])},
                      {"", ""},
                      {"", ""}});
    mode->SetValueWithoutNotify(0);
    mode->RefreshShownValue();
}

void ChooseWorldTypePopUp::ChangeWorldGeneratorList() {
    Dropdown* generator = _views.GeneratorDropdown.Get();
    if (generator == nullptr)
        return;
    // The row number is cast to WorldGeneratorType when picked, so these terms, and the sprites
    // beside them, must stay in the order of that enum.
    constexpr std::array<std::string_view, 5> TERMS{LocStandartWorld, LocIslandWorld, LocFlatWorld,
                                                    LocWinterWorld, LocMountainsWorld};
    std::vector<DropdownOption> options;
    for (std::size_t i = 0; i < TERMS.size(); ++i)
        options.push_back({Localized(TERMS[i]), std::string(GENERATOR_SPRITES[i])});
    generator->ClearOptions();
    generator->AddOptions(options);
    // A notifying call would reach OnChangeWorldGenerator and report a choice to analytics that
    // the player did not make.
    generator->SetValueWithoutNotify(0);
    generator->RefreshShownValue();
}

void ChooseWorldTypePopUp::Open() {
    // Must come before ChangeModeList, which uses the mode names cached here.
    Initialization();
    ChangeModeList();
    ChangeWorldGeneratorList();
    if (SurvivalCreativeWindow* list = _views.LinksWindows.Get())
        list->CloseWindow();
    // Kept here as well as in the field, so Create has a name even if the player never edits it.
    _worldName = std::string(DEFAULT_NAME);
    if (InputField* field = _views.NameField.Get())
        field->SetValueWithoutNotify(_worldName);
    if (GameObject* window = _views.Window.Get())
        window->SetActive(true);
}

void ChooseWorldTypePopUp::Close() {
    // Nothing chosen is undone here; the next Open resets it.
    if (SurvivalCreativeWindow* list = _views.LinksWindows.Get())
        list->OpenWindow();
    if (GameObject* window = _views.Window.Get())
        window->SetActive(false);
}

void ChooseWorldTypePopUp::OnChangeGameMode(int option) {
    WorldSettings* settings = WorldSettings::Instance();
    if (settings == nullptr)
        return;
    if (option == 0)
        settings->Mode = GameMode::CreativeMode;
    else if (option == 1)
        settings->Mode = GameMode::SurvivalMode;
}

void ChooseWorldTypePopUp::OnChangeWorldGenerator(int generator) {
    // Checked before the cast, so a value such as -1 never becomes a generator type.
    if (generator < 0 || generator >= WORLD_GENERATOR_TYPE_COUNT)
        return;
    const auto type = static_cast<WorldGeneratorType>(generator);
    // Stored before analytics is looked at, so the choice counts even where there is no analytics.
    if (WorldSettings* settings = WorldSettings::Instance())
        settings->WorldType = type;
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (analytics == nullptr)
        return;
    switch (type) {
    case WorldGeneratorType::Standart:
        analytics->OnSetStandartGeneration();
        break;
    case WorldGeneratorType::Island:
        analytics->OnSetIslandGeneration();
        break;
    case WorldGeneratorType::Flat:
        analytics->OnSetFlatGeneration();
        break;
    case WorldGeneratorType::Winter:
        analytics->OnSetSnowGeneration();
        break;
    case WorldGeneratorType::Mountains:
        analytics->OnSetMountainGeneration();
        break;
    }
}

void ChooseWorldTypePopUp::OnEndEditWorldName(const std::string& newName) {
    // Taken as typed; the name is checked only when Create is called.
    _worldName = newName;
}

bool ChooseWorldTypePopUp::IsCanCreateWorld(std::string_view newName) {
    const SurvivalCreativeWindow* list = _views.LinksWindows.Get();
    const WorldSettings* settings = WorldSettings::Instance();
    // The cheap checks come first, and the disk is asked only about a name that passes them.
    // Without a list window, only the blank check applies.
    bool isRefused = IsBlankWorldName(newName) || (list != nullptr && list->IsListed(newName));
    // An unlisted file of the chosen mode would be overwritten by the new world's first save.
    if (!isRefused && list != nullptr && settings != nullptr) {
        const auto file = list->Folders().WorldFilePath(settings->Mode, newName);
        // A name that yields no file path is refused too.
        isRefused = !file || std::filesystem::exists(*file);
    }
    if (!isRefused)
        return true;
    if (UniversalPopUp* toast = MainMenuInstaller::Link<UniversalPopUp>().Get())
        toast->SetMessage(Localized(REFUSED_TERM));
    return false;
}

void ChooseWorldTypePopUp::Create() {
    SoundManager::PlaySoundUI("tap");
    WorldSettings* settings = WorldSettings::Instance();
    // The name check stands last because a refusal shows a toast; a tap during creation returns
    // before reaching it.
    if (_isCreating || settings == nullptr || !IsCanCreateWorld(_worldName))
        return;
    // The world scene is on its way; a second tap must not draw another seed for it.
    _isCreating = true;
    if (GameObject* screen = _views.FakeLoadingScreen.Get())
        screen->SetActive(true);
    settings->WorldName = _worldName;
    // The seed is drawn for the chosen world type; without a generator the settings keep the seed
    // they had.
    if (const WorldSeedGenerator* seeds = _views.SeedGenerator.Get())
        settings->Seed = seeds->GetSeed(settings->WorldType);
    settings->IsNeedLoadGame = false;
    // Needs the seed set above, since the record is built from the settings. It must also precede
    // SaveSeedInMetaData, which only updates a record that already exists.
    SaveMetaData(_worldName);
    SaveSeedInMetaData(_worldName);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnPlayerInGame();
    GetEngine().LoadScene(WORLD_SCENE_NAME);
}

void ChooseWorldTypePopUp::SaveMetaData(std::string_view name) {
    const WorldSettings* settings = WorldSettings::Instance();
    if (settings == nullptr)
        return;
    // The key is made from mode and name, so later reads must use the same mode to find this
    // record.
    WriteMetaData(GetEngine().Store(), MetaDataSaver::MetaKey(settings->Mode, name),
                  MetaData(GetTime(), settings->Mode, settings->Seed, settings->WorldType));
}

void ChooseWorldTypePopUp::SaveSeedInMetaData(std::string_view name) {
    const WorldSettings* settings = WorldSettings::Instance();
    if (settings == nullptr)
        return;
    const std::string key = MetaDataSaver::MetaKey(settings->Mode, name);
    // Reads the record back and replaces only the seed, leaving the other fields as stored; with
    // no record, nothing is written.
    if (std::optional<MetaData> meta = ReadMetaData(GetEngine().Store(), key)) {
        meta->Seed = settings->Seed;
        WriteMetaData(GetEngine().Store(), key, *meta);
    }
}

std::string ChooseWorldTypePopUp::GetTime() const {
    // The time is UTC, while the separator follows the locale.
    return MetaDataSaver::FormatDate(GetEngine().GetClock().UtcNow(),
                                     MetaDataSaver::LocaleDateSeparator());
}

void ChooseWorldTypePopUp::OpenInfo() {
    // The scene's info pop-up, from the registry when none was given.
    WindowInfoPopUp* info = _views.WindowInfo.Get();
    if (info == nullptr)
        info = MainMenuInstaller::Link<WindowInfoPopUp>().Get();
    if (info != nullptr)
        info->Open(INFO_TERM);
}

} // namespace hm
