// MainMenuPopUps: renaming and deleting a listed world, with the records named after it.
#include "worlds/main_menu_pop_ups.h"

#include <cctype>
#include <system_error>

#include "audio/sound_manager.h"
#include "core/main_menu_installer.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/loc/localization.h"
#include "platform/store/key_value_store.h"
#include "ui/universal_pop_up.h"
#include "worlds/meta_data.h"
#include "worlds/meta_data_saver.h"
#include "worlds/survival_creative_window.h"
#include "worlds/world_records.h"
#include "worlds/world_settings.h"

namespace hm {

// Runs the rename and delete dialogs of the world list. Opening either for a world stores its
// name, mode and generator type in members both dialogs share, and the confirm handlers act on
// those later, so the open call has to come first. A rename checks the new name, has the list move
// the world, and only then moves the stored records and renews their date. A delete removes the
// file first and drops the list entry and records only once that has worked. Closing either dialog
// brings the list window back.
bool IsBlankWorldName(std::string_view name) {
    for (const char c : name) {
        // The cast matters for non-ASCII names: where char is signed, bytes above 127 are
        // negative, and passing those to isspace is undefined.
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

MainMenuPopUps::MainMenuPopUps(Views views, const Localization* localization)
    : _views(std::move(views)), _loc(localization) {}

bool MainMenuPopUps::IsRenameOpen() const {
    const GameObject* popUp = _views.CreateWorldPopUp.Get();
    return popUp != nullptr && popUp->ActiveSelf();
}

bool MainMenuPopUps::IsDeleteOpen() const {
    const GameObject* popUp = _views.DeleteWorldPopUp.Get();
    return popUp != nullptr && popUp->ActiveSelf();
}

void MainMenuPopUps::Toast(std::string_view term) {
    // Without a localization the raw term is shown, so the player still gets a message.
    const std::string text = _loc != nullptr ? _loc->Get(term) : std::string(term);
    if (UniversalPopUp* toast = MainMenuInstaller::Link<UniversalPopUp>().Get())
        toast->SetMessage(text);
}

void MainMenuPopUps::OpenCreateWorldPopUp() {
    if (GameObject* popUp = _views.CreateWorldPopUp.Get())
        popUp->SetActive(true);
    if (Button* confirm = _views.CreateB.Get())
        confirm->OnClick.UnsubscribeAll();
    if (InputField* field = _views.InputWorldNameField.Get())
        field->SetValueWithoutNotify(DEFAULT_NAME);
}

void MainMenuPopUps::OpenCreateWorldPopUp(std::string_view worldName, GameMode mode,
                                          WorldGeneratorType worldType) {
    _worldName = std::string(worldName);
    _mode = mode;
    _worldType = worldType;
    if (GameObject* popUp = _views.CreateWorldPopUp.Get())
        popUp->SetActive(true);
    if (Button* confirm = _views.CreateB.Get()) {
        // Earlier handlers are dropped first. Otherwise opening the pop-up twice would leave two
        // of them, and one click would run the rename twice.
        confirm->OnClick.UnsubscribeAll();
        // The handler holds a Ref instead of a bare this, so a click arriving after the component
        // is gone does nothing.
        const Ref<MainMenuPopUps> self(*this);
        confirm->OnClick.Subscribe([self] {
            if (MainMenuPopUps* p = self.Get())
                p->OnEditWorldName();
        });
    }
    if (InputField* field = _views.InputWorldNameField.Get())
        field->SetValueWithoutNotify(worldName);
}

bool MainMenuPopUps::IsCanCreateWorld(std::string_view newName) {
    if (IsBlankWorldName(newName)) {
        Toast(NAME_REFUSED_TERM);
        return false;
    }
    // An unchanged name is no error, so the pop-up closes without a toast. This must precede the
    // taken check, where the world's own entry or file would count as a clash. The false result
    // stops OnEditWorldName from going on to a move.
    if (newName == _worldName) {
        Close();
        return false;
    }
    const SurvivalCreativeWindow* list = _views.LinksWindows.Get();
    bool isTaken = list != nullptr && list->IsListed(newName);
    // A file of that name that is not listed (its record lost) would be overwritten by the
    // move; it is somebody's world all the same.
    if (!isTaken && list != nullptr) {
        const auto file = list->Folders().WorldFilePath(_mode, newName);
        // A name for which no file path can be formed counts as taken too, so it is refused here
        // and does not reach ChangeSlot.
        isTaken = !file || std::filesystem::exists(*file);
    }
    if (isTaken) {
        Toast(NAME_TAKEN_TERM);
        return false;
    }
    return true;
}

void MainMenuPopUps::OnEditWorldName() {
    const InputField* field = _views.InputWorldNameField.Get();
    const std::string newName = field != nullptr ? field->Value() : std::string();
    if (!IsCanCreateWorld(newName))
        return;
    SurvivalCreativeWindow* list = _views.LinksWindows.Get();
    // The world moves before its records. Moving the records first would, on a failure here, leave
    // them under a name that has no world.
    if (list == nullptr || !list->ChangeSlot(_worldName, newName, _mode, _worldType)) {
        // Nothing was moved; the records stay with the old name so nothing is lost.
        Toast(NAME_TAKEN_TERM);
        return;
    }
    KeyValueStore& store = GetEngine().Store();
    // Needs the old name still in _worldName, which the closing call at the end clears.
    MoveWorldRecords(store, _worldName, newName, _mode);
    // The moved record is read back under its new key and rewritten with the current time. Seed
    // and generator type come from that record, so they survive the rename. If there is no
    // readable record, none is made up.
    if (const std::optional<MetaData> moved =
            ReadMetaData(store, MetaDataSaver::MetaKey(_mode, newName))) {
        WriteMetaData(store, MetaDataSaver::MetaKey(_mode, newName),
                      MetaData(GetTime(), _mode, moved->Seed, moved->WorldType));
    }
    CloseCreateWorldPopUp();
}

// Mode, seed and generator type come from the current WorldSettings, not from the members the
// dialogs fill. Without settings nothing is written.
void MainMenuPopUps::SaveMetaData(std::string_view name) {
    const WorldSettings* settings = WorldSettings::Instance();
    if (settings == nullptr)
        return;
    WriteMetaData(GetEngine().Store(), MetaDataSaver::MetaKey(settings->Mode, name),
                  MetaData(GetTime(), settings->Mode, settings->Seed, settings->WorldType));
}

std::string MainMenuPopUps::GetTime() const {
    // Formats the current UTC time, not local time, with the date separator of the locale.
    return MetaDataSaver::FormatDate(GetEngine().GetClock().UtcNow(),
                                     MetaDataSaver::LocaleDateSeparator());
}

void MainMenuPopUps::CloseCreateWorldPopUp() {
    SoundManager::PlaySoundUI("tap");
    Close();
}

void MainMenuPopUps::Close() {
    if (SurvivalCreativeWindow* list = _views.LinksWindows.Get())
        list->OpenWindow();
    // Forgets the world, so anything that needs the old name has to run before Close.
    _worldName.clear();
    if (GameObject* popUp = _views.CreateWorldPopUp.Get())
        popUp->SetActive(false);
}

void MainMenuPopUps::OpenDeleteWorldPopUp(std::string_view worldName, GameMode mode,
                                          WorldGeneratorType worldType) {
    _worldName = std::string(worldName);
    _mode = mode;
    _worldType = worldType;
    if (GameObject* popUp = _views.DeleteWorldPopUp.Get())
        popUp->SetActive(true);
}

void MainMenuPopUps::OnDeleteWorld() {
    SurvivalCreativeWindow* list = _views.LinksWindows.Get();
    if (list != nullptr) {
        const auto file = list->Folders().WorldFilePath(_mode, _worldName);
        std::error_code ec;
        if (file && std::filesystem::exists(*file)) {
            // The error_code overload reports failure through its result instead of throwing,
            // which lets the branch below log the reason and the pop-up still close.
            if (std::filesystem::remove(*file, ec)) {
                list->DeleteWorldSlot(_worldName, _mode);
                DeleteWorldRecords(GetEngine().Store(), _worldName, _mode);
                // Cleared last, since the slot and the records are both looked up by this name.
                _worldName.clear();
            } else {
                // The world stays listed with its records, as it still is on disk.
                Log::Error("cannot delete the world file '" + file->string() +
                           "': " + ec.message());
            }
        }
    }
    CloseDeleteWorldPopUp();
}

// Unlike Close, this leaves _worldName as it is, so after a cancelled or failed delete the name
// stays remembered until another open call replaces it or Close clears it.
void MainMenuPopUps::CloseDeleteWorldPopUp() {
    SoundManager::PlaySoundUI("tap");
    if (SurvivalCreativeWindow* list = _views.LinksWindows.Get())
        list->OpenWindow();
    if (GameObject* popUp = _views.DeleteWorldPopUp.Get())
        popUp->SetActive(false);
}

} // namespace hm
