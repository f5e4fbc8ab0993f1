// SaveWorldSlot: one listed world in the world list — its name, mode, generator, date and size,
// and the load, rename and delete buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/voxel/types/game_mode.h"

namespace hm {

class Localization;
class MainMenuPopUps;
class SurvivalCreativeWindow;

// The objects a slot shows itself with; the scene's slot builder makes them.
struct SaveWorldSlotViews {
    Ref<Text> WorldNameDesc, SaveDateDesc, SaveFileSizeDesc, GameTypeDesc, WorldTypeDesc;
    Ref<Image> ModeIcon, WorldTypeIcon;
    Ref<Button> EditB, DeleteB, LoadB;
};

class SaveWorldSlot : public Component {
public:
    static constexpr std::string_view LocSurvival = "survival";
    static constexpr std::string_view LocCreative = "creative";
    static constexpr std::string_view LocStandartWorld = "standartgeneration";
    static constexpr std::string_view LocIslandWorld = "islandgeneration";
    static constexpr std::string_view LocFlatWorld = "flatgeneration";
    static constexpr std::string_view LocWinterWorld = "snowgeneration";
    static constexpr std::string_view LocMountainsWorld = "mountainsgeneration";
    static constexpr std::string_view SURVIVAL_ICON = "Textures/UI/ModeSurvival";
    static constexpr std::string_view CREATIVE_ICON = "Textures/UI/ModeCreative";
    static constexpr std::array<std::string_view, 5> WORLD_TYPE_SPRITES{
        "Textures/UI/GeneratorStandart", "Textures/UI/GeneratorIsland", "Textures/UI/GeneratorFlat",
        "Textures/UI/GeneratorWinter", "Textures/UI/GeneratorMountains"};
    // Shown in place of the date when the world's record is missing or does not read.
    static constexpr std::string_view DAMAGED_TERM = "worlddamaged";
    // Between the press and the scene change, so the press sound and loading screen show.
    static constexpr float LOAD_DELAY = 0.5f;

    SaveWorldSlot(SaveWorldSlotViews views, const Localization* localization);

    std::int32_t Seed = 0;
    Ref<GameObject> FakeLoadingScreen;
    RectTransform* MyRectTransform() const;

    void SetName(std::string_view name);
    void SetSize(std::string_view size);
    void SetGameMode(GameMode mode);
    void SetWorldTypeName(WorldGeneratorType type);
    void SetSaveDate(std::string_view date);
    void SetWorldGenerationType(WorldGeneratorType type) { _worldType = type; }
    // The world's record is missing or unreadable: it cannot be opened or renamed, only
    // deleted, and the date line says why.
    void SetDamaged();
    bool IsDamaged() const { return _isDamaged; }
    const std::string& GetName() const { return _worldName; }
    const std::string& GetSaveDate() const { return _saveDate; }
    const std::string& GetSize() const { return _size; }
    GameMode GetMode() const { return _mode; }
    WorldGeneratorType GetWorldType() const { return _worldType; }
    void SetActions(MainMenuPopUps* popup, SurvivalCreativeWindow* survivalCreativeWindow);

    void LoadWorld();
    void EditWorld();
    void DeleteWorld();

private:
    std::string Localized(std::string_view term) const;
    Routine LoadAfterDelay();

    SaveWorldSlotViews _views;
    const Localization* _localization;
    std::string _worldName;
    GameMode _mode = GameMode::SurvivalMode;
    WorldGeneratorType _worldType = WorldGeneratorType::Standart;
    Ref<SurvivalCreativeWindow> _survivalCreativeWindow;
    Ref<MainMenuPopUps> _popup;
    std::string _locMode;
    std::string _saveDate;
    std::string _size;
    bool _isDamaged = false;
    bool _isLoading = false;
};

// The events of entering a saved world: its mode's, a preset's own, then "in game". The runner's
// --world start sends the same.
void ReportWorldEntered(std::string_view worldName, GameMode mode);

} // namespace hm
