// MainMenuPopUps: the world list's rename pop-up (a name field and its confirm button) and its
// delete pop-up.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/voxel/types/game_mode.h"

namespace hm {

class Localization;
class SurvivalCreativeWindow;
class UniversalPopUp;

class MainMenuPopUps : public Component {
public:
    static constexpr std::string_view NAME_TAKEN_TERM = "PushWorldNameFail";
    static constexpr std::string_view NAME_REFUSED_TERM = "rejectworldname";
    static constexpr std::string_view DEFAULT_NAME = "New world";

    struct Views {
        Ref<GameObject> CreateWorldPopUp;
        Ref<GameObject> DeleteWorldPopUp;
        Ref<InputField> InputWorldNameField;
        Ref<Button> CreateB;
        Ref<GameObject> FakeLoadingScreen;
        Ref<SurvivalCreativeWindow> LinksWindows;
    };

    MainMenuPopUps(Views views, const Localization* localization);

    void OpenCreateWorldPopUp();
    void OpenCreateWorldPopUp(std::string_view worldName, GameMode mode,
                              WorldGeneratorType worldType);
    void CloseCreateWorldPopUp();
    void OpenDeleteWorldPopUp(std::string_view worldName, GameMode mode,
                              WorldGeneratorType worldType);
    void CloseDeleteWorldPopUp();
    void OnDeleteWorld();
    void OnEditWorldName();
    // False, with the reason as a toast, for a blank name and for one that another world has
    // (listed, or a file of this mode); false and the pop-up closed for the same name.
    bool IsCanCreateWorld(std::string_view newName);
    void SaveMetaData(std::string_view name);
    std::string GetTime() const;
    void Close();

    bool IsRenameOpen() const;
    bool IsDeleteOpen() const;
    const std::string& RememberedName() const { return _worldName; }

private:
    void Toast(std::string_view term);

    Views _views;
    const Localization* _loc;
    std::string _worldName;
    GameMode _mode = GameMode::SurvivalMode;
    WorldGeneratorType _worldType = WorldGeneratorType::Standart;
};

// True for a name that is empty or only blanks: such a world could never be saved.
bool IsBlankWorldName(std::string_view name);

} // namespace hm
