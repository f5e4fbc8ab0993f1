// SaveWorldSlot: showing a listed world and what its three buttons do.
#include "worlds/save_world_slot.h"

#include "audio/sound_manager.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/loc/localization.h"
#include "platform/ui/widget_refs.h"
#include "services/analytics_manager.h"
#include "ui/window_manager.h"
#include "worlds/main_menu_pop_ups.h"
#include "worlds/survival_creative_window.h"
#include "worlds/world_settings.h"

namespace hm {

namespace {
// Shows one saved world as a row of the world list and carries out its buttons. The list fills the
// row through the setters, which keep values for later use as well as showing them, and then
// SetActions connects the buttons. Loading copies the kept values into the shared WorldSettings
// and changes the scene after a delay. Editing and deleting pass the world's name, mode and
// generator to the pop-ups and close the list.
constexpr std::string_view SURVIVAL_PRESET = "Survival world by Tarnwick";
constexpr std::string_view MEDIEVAL_PRESET = "Medieval Village by Tarnwick";
constexpr std::string_view SANDBOX_PRESET = "Sandbox world Tarnwick";

} // namespace

// The localization is kept as a plain pointer, so it must outlive the slot. It may be null, in
// which case Localized returns the term itself.
SaveWorldSlot::SaveWorldSlot(SaveWorldSlotViews views, const Localization* localization)
    : _views(std::move(views)), _localization(localization) {}

RectTransform* SaveWorldSlot::MyRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

std::string SaveWorldSlot::Localized(std::string_view term) const {
    return _localization != nullptr ? _localization->Get(term) : std::string(term);
}

void SaveWorldSlot::SetName(std::string_view name) {
    _worldName = std::string(name);
    // Named after its world, so a script can reach "…/Content/My World/Load".
    GetGameObject().SetName(_worldName);
    SetText(_views.WorldNameDesc, name);
}

void SaveWorldSlot::SetSize(std::string_view size) {
    _size = std::string(size);
    SetText(_views.SaveFileSizeDesc, size);
}

void SaveWorldSlot::SetSaveDate(std::string_view date) {
    _saveDate = std::string(date);
    SetText(_views.SaveDateDesc, date);
}

void SaveWorldSlot::SetGameMode(GameMode mode) {
    _mode = mode;
    const bool isCreative = mode == GameMode::CreativeMode;
    if (Image* icon = _views.ModeIcon.Get())
        icon->Sprite = std::string(isCreative ? CREATIVE_ICON : SURVIVAL_ICON);
    SetText(_views.GameTypeDesc, Localized(isCreative ? LocCreative : LocSurvival));
}

// The type's number indexes both TERMS and WORLD_TYPE_SPRITES, so the two arrays must keep the
// enumeration's order. This changes only what is shown: the generator used for loading is set by
// SetWorldGenerationType.
void SaveWorldSlot::SetWorldTypeName(WorldGeneratorType type) {
    constexpr std::array<std::string_view, 5> TERMS{LocStandartWorld, LocIslandWorld, LocFlatWorld,
                                                    LocWinterWorld, LocMountainsWorld};
    const auto index = static_cast<std::size_t>(type);
    // A number outside the five keeps the last term shown, as a record from a newer build
    // would otherwise blank the line.
    if (index < TERMS.size()) {
        _locMode = std::string(TERMS[index]);
        if (Image* icon = _views.WorldTypeIcon.Get())
            icon->Sprite = std::string(WORLD_TYPE_SPRITES[index]);
    }
    // _locMode stays empty until a type within the five has been shown, and the line is then
    // blank.
    SetText(_views.WorldTypeDesc, _locMode.empty() ? std::string() : Localized(_locMode));
}

// The message goes through SetSaveDate, so GetSaveDate returns it too, and a later SetSaveDate
// would cover it. No method here clears the mark. The delete button is left as it is.
void SaveWorldSlot::SetDamaged() {
    _isDamaged = true;
    SetSaveDate(Localized(DAMAGED_TERM));
    SetText(_views.WorldTypeDesc, "");
    for (const Ref<Button>& button : {_views.LoadB, _views.EditB}) {
        if (Button* b = button.Get())
            b->Interactable = false;
    }
}

void SaveWorldSlot::SetActions(MainMenuPopUps* popup,
                               SurvivalCreativeWindow* survivalCreativeWindow) {
    _popup = popup != nullptr ? Ref<MainMenuPopUps>(*popup) : Ref<MainMenuPopUps>();
    _survivalCreativeWindow = survivalCreativeWindow != nullptr
                                  ? Ref<SurvivalCreativeWindow>(*survivalCreativeWindow)
                                  : Ref<SurvivalCreativeWindow>();
    // The handlers hold a reference and resolve it at each press, so a press does nothing once the
    // slot is gone.
    const Ref<SaveWorldSlot> self(*this);
    const auto bind = [&self](const Ref<Button>& button, void (SaveWorldSlot::*action)()) {
        if (Button* b = button.Get()) {
            // Without this, a second SetActions would make one press run the action twice.
            b->OnClick.UnsubscribeAll();
            b->OnClick.Subscribe([self, action] {
                if (SaveWorldSlot* slot = self.Get())
                    (slot->*action)();
            });
        }
    };
    bind(_views.LoadB, &SaveWorldSlot::LoadWorld);
    bind(_views.EditB, &SaveWorldSlot::EditWorld);
    bind(_views.DeleteB, &SaveWorldSlot::DeleteWorld);
}

void SaveWorldSlot::LoadWorld() {
    // Without its record the generator and seed are unknown; guessing them would build the
    // wrong terrain around the saved chunks and save it over the player's world.
    if (_isDamaged || _isLoading)
        return;
    // Tested before _isLoading is set, so a press without settings does not block a later one.
    WorldSettings* settings = WorldSettings::Instance();
    if (settings == nullptr)
        return;
    // A second tap while the world is on its way would send the events twice.
    _isLoading = true;
    SoundManager::PlaySoundUI("tap");
    if (GameObject* screen = FakeLoadingScreen.Get())
        screen->SetActive(true);
    // The scene change carries nothing but the scene's name, so the chosen world has to be in the
    // settings before it happens.
    settings->IsNeedLoadGame = true;
    settings->WorldName = _worldName;
    settings->Mode = _mode;
    settings->Seed = Seed;
    settings->WorldType = _worldType;
    WindowManager::ClearLastOpenWindow();
    ReportWorldEntered(_worldName, _mode);
    StartRoutine(LoadAfterDelay());
}

Routine SaveWorldSlot::LoadAfterDelay() {
    co_await WaitSeconds{LOAD_DELAY};
    GetEngine().LoadScene(WORLD_SCENE_NAME);
}

void SaveWorldSlot::EditWorld() {
    if (_isDamaged)
        return;
    SoundManager::PlaySoundUI("tap");
    // SurvivalCreativeWindow::ChangeSlot reads the mode back from these settings when it rewrites
    // the record under a new name.
    if (WorldSettings* settings = WorldSettings::Instance()) {
        settings->WorldName = _worldName;
        settings->Mode = _mode;
    }
    if (MainMenuPopUps* popup = _popup.Get())
        popup->OpenCreateWorldPopUp(_worldName, _mode, _worldType);
    if (SurvivalCreativeWindow* window = _survivalCreativeWindow.Get())
        window->CloseWindow();
}

// There is no damaged check, so a world without a readable record can still be removed. The list
// gives such a slot no generator, and the pop-up then receives the default Standart.
void SaveWorldSlot::DeleteWorld() {
    SoundManager::PlaySoundUI("tap");
    if (MainMenuPopUps* popup = _popup.Get())
        popup->OpenDeleteWorldPopUp(_worldName, _mode, _worldType);
    if (SurvivalCreativeWindow* window = _survivalCreativeWindow.Get())
        window->CloseWindow();
}

void ReportWorldEntered(std::string_view worldName, GameMode mode) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (analytics == nullptr)
        return;
    if (mode == GameMode::CreativeMode)
        analytics->OnPlayerStartInCreativeMode();
    else
        analytics->OnPlayerStartInSurvivalMode();
    // The whole name is compared, so these constants must match the names in PresetWorlds. A
    // preset renamed by the player sends only its mode's event and the final one.
    if (worldName == SURVIVAL_PRESET)
        analytics->OnPlayerStartPlayOnSurvival();
    else if (worldName == MEDIEVAL_PRESET)
        analytics->OnPlayerStartPlayOnMedevial();
    else if (worldName == SANDBOX_PRESET)
        analytics->OnPlayerStartPlayOnSandBox();
    analytics->OnPlayerInGame();
}

} // namespace hm
