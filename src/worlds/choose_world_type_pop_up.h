// ChooseWorldTypePopUp: the world-creation pop-up — name, mode and terrain generator — which
// writes the new world's record and starts the world scene.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/voxel/types/game_mode.h"

namespace hm {

// Gathers what a new world needs before its scene starts: a name, a game mode and a terrain
// generator. The widgets arrive once, as Ref handles in Views, and the two dropdown handlers take
// plain int option numbers. Between calls the component keeps the world name, two mode label
// strings, two progress flags and its event subscriptions. The public terms and sprite paths are
// compile-time constants, so they can be read without an instance.
class Localization;
class SurvivalCreativeWindow;
class WindowInfoPopUp;
class WorldSeedGenerator;

class ChooseWorldTypePopUp : public Component {
public:
    static constexpr std::string_view LocSurvival = "survival";
    static constexpr std::string_view LocCreative = "creative";
    static constexpr std::string_view LocStandartWorld = "standartgeneration";
    static constexpr std::string_view LocIslandWorld = "islandgeneration";
    static constexpr std::string_view LocFlatWorld = "flatgeneration";
    static constexpr std::string_view LocWinterWorld = "snowgeneration";
    static constexpr std::string_view LocMountainsWorld = "mountainsgeneration";
    static constexpr std::string_view REFUSED_TERM = "rejectworldname";
    static constexpr std::string_view INFO_TERM = "createworldtip";
    static constexpr std::string_view DEFAULT_NAME = "New world";
    // Same order as the two mode terms above: index 0 is survival, index 1 is creative. Reordering
    // one list means reordering the other.
    static constexpr std::array<std::string_view, 2> MODE_SPRITES{"Textures/UI/ModeSurvival",
                                                                  "Textures/UI/ModeCreative"};
    // Follows the order of the five generator terms, so index 2 is the flat world in both lists.
    static constexpr std::array<std::string_view, 5> GENERATOR_SPRITES{
        "Textures/UI/GeneratorStandart", "Textures/UI/GeneratorIsland", "Textures/UI/GeneratorFlat",
        "Textures/UI/GeneratorWinter", "Textures/UI/GeneratorMountains"};

    struct Views {
        Ref<GameObject> Window;
        Ref<Dropdown> ModeDropdown;
        Ref<hm::InputField> NameField;
        Ref<Dropdown> GeneratorDropdown;
        Ref<GameObject> FakeLoadingScreen;
        Ref<WorldSeedGenerator> SeedGenerator;
        Ref<SurvivalCreativeWindow> LinksWindows;
        Ref<WindowInfoPopUp> WindowInfo;
    };

    // The localization is held as a plain pointer and not owned, so it has to outlive this
    // component.
    ChooseWorldTypePopUp(Views views, const Localization* localization);

    void OnEnable() override;
    void OnDisable() override;

    void Open();
    void Close();
    void Create();
    void OpenInfo();
    void OnChangeGameMode(int option);
    void OnChangeWorldGenerator(int generator);
    void OnEndEditWorldName(const std::string& newName);
    // Refused (with "rejectworldname") when blank, when a listed world of either mode has the
    // name, or when the chosen mode already holds a file of that name.
    bool IsCanCreateWorld(std::string_view newName);
    void SaveMetaData(std::string_view name);
    void SaveSeedInMetaData(std::string_view name);
    std::string GetTime() const;
    void Initialization();
    void ChangeModeList();
    void ChangeWorldGeneratorList();

    bool IsOpen() const;
    // Returns a reference to the member, not a copy. A caller that needs the name after a later
    // change to it must take its own copy.
    const std::string& WorldName() const { return _worldName; }

private:
    // Gives back an owned string, so the result does not depend on how long the term's view stays
    // valid.
    std::string Localized(std::string_view term) const;

    Views _views;
    const Localization* _loc;
    std::string _locSurvival, _locCreative;
    bool _isInitialize = false;
    bool _isCreating = false;
    std::string _worldName;
    std::vector<Subscription> _subscriptions;
};

} // namespace hm
