// The main menu's world list through the real scene: the preset install, creating, renaming,
// loading and deleting worlds with the records named after them, the name checks and the
// listing of worlds whose record is missing or damaged.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/widget_input.h"
#include "platform/loc/localization.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "ui/universal_pop_up.h"
#include "world_harness.h"
#include "worlds/auto_saver.h"
#include "worlds/meta_data.h"
#include "worlds/meta_data_saver.h"
#include "worlds/save_world_slot.h"
#include "worlds/survival_creative_window.h"
#include "worlds/world_exit.h"
#include "worlds/world_records.h"

namespace hm {
namespace {

using test::GameHarness;

// Drives the main menu's world list through its widgets and checks what each action does to a
// world's three parts: its file under the data folder, its MetaData record in the key-value store,
// and the other records whose keys begin with the world's name and mode. Menu turns presses,
// typing and picks into short calls, and the list has to be opened with OpenList before a slot can
// be used. Tests that need a list of their own set the preset flag, then write files and records
// before opening it, because worlds are picked up when the list opens. The last test checks size
// texts and needs no scene.
constexpr std::string_view LIST = "UI/SurvivalCreativeWindow/Panel/Frame";
constexpr std::string_view CREATE = "UI/ChooseWorldTypePopUp/Panel/Frame";
constexpr std::string_view RENAME = "UI/MainMenuPopUps/RenamePopUp/Panel/Frame";
constexpr std::string_view REMOVE = "UI/MainMenuPopUps/DeletePopUp/Panel/Frame";

// Neither part carries the joining slash. Both are copied into strings first because two
// string_views can't be added together.
std::string Path(std::string_view root, std::string_view rest) {
    return std::string(root) + "/" + std::string(rest);
}

// Holds nothing but the harness reference and looks up each scene object anew on every call, so a
// scene load leaves no stale pointer behind. The harness must outlive it.
struct Menu {
    GameHarness& game;

    // The frame stepped afterwards lets the press take effect before the caller looks at the
    // result. A failed assertion leaves this helper only: the failure is recorded, the step is
    // skipped and the calling test runs on.
    void Press(const std::string& path) {
        ASSERT_TRUE(game.PressWidget(path)) << path;
        game.Step();
    }
    // Unlike Press, no frame passes here; Create and Rename fill in everything first and let their
    // closing Press do the step.
    void Type(const std::string& path, std::string_view text) {
        ASSERT_TRUE(TypeIntoWidget(game.GetEngine(), path, text)) << path;
    }
    // The option is a zero-based index into the widget's list, not an enum value.
    void Pick(const std::string& path, int option) {
        ASSERT_TRUE(PickInWidget(game.GetEngine(), path, option)) << path;
    }
    // Loads the menu scene afresh, so it works from the World scene too. The first step gives the
    // new scene a frame before Play is pressed.
    void OpenList() {
        game.LoadScene("MainMenu");
        game.Step();
        Press("UI/MainMenuWindow/Panel/Play");
    }
    // Requires the window to be open: the search covers active components and its result is
    // dereferenced at once.
    SurvivalCreativeWindow& List() {
        return *game.ActiveScene().FindFirstActiveComponent<SurvivalCreativeWindow>();
    }
    std::vector<std::string> Names() { return List().GetWorldNames(); }
    // Each slot object carries its world's name, so ("Isle", "Edit") gives the list root followed
    // by "/List/Content/Isle/Edit".
    std::string Slot(std::string_view world, std::string_view button) {
        return Path(LIST, "List/Content/" + std::string(world) + "/" + std::string(button));
    }
    // A missing object counts as not shown, just like one that is hidden itself or sits under a
    // hidden parent.
    bool IsShown(const std::string& path) {
        const GameObject* go = game.ActiveScene().FindByPath(path);
        return go != nullptr && go->ActiveInHierarchy();
    }
    // The text the toast shows now, or "".
    std::string Toast() {
        // A missing panel and a switched-off one both read as "", which lets a test check that no
        // message appeared with the same call.
        const GameObject* panel = game.ActiveScene().FindByPath("UI/UniversalPopUp/Panel");
        if (panel == nullptr || !panel->ActiveSelf())
            return "";
        return panel->GetComponentInChildren<Text>()->Value;
    }
    // Expected messages are looked up in the running game's localization, so the tests don't
    // depend on the wording of a language.
    std::string Term(std::string_view term) { return game.Runtime().GetLocalization().Get(term); }
    // Expects the list to be open. Both numbers are option indexes: (1, 1) makes a survival
    // island. A refused name leaves the pop-up open, and the caller then has to press its Close
    // button before the next Create.
    void Create(std::string_view name, int modeOption, int generator) {
        Press(Path(LIST, "Create"));
        Type(Path(CREATE, "NameField"), name);
        Pick(Path(CREATE, "Mode"), modeOption);
        Pick(Path(CREATE, "Generator"), generator);
        Press(Path(CREATE, "Create"));
    }
    // The world must be listed with its Edit button on, which isn't so for a damaged one. After a
    // refusal the pop-up stays open until Cancel is pressed.
    void Rename(std::string_view from, std::string_view to) {
        Press(Slot(from, "Edit"));
        Type(Path(RENAME, "NameField"), to);
        Press(Path(RENAME, "Confirm"));
    }
};

std::filesystem::path FileOf(GameHarness& game, GameMode mode, const std::string& name) {
    return game.DataDir() / "worlds" / (mode == GameMode::CreativeMode ? "Creative" : "Survival") /
           (name + ".bytes");
}

TEST(WorldMenuTest, AFirstStartInstallsThePresetsOnceAndListsThemAsTheyAre) {
    GameHarness game;
    Menu menu{game};
    menu.OpenList();
    KeyValueStore& store = game.GetEngine().Store();
    // This flag marks the presets as installed. Other tests set it to 1 before opening the list to
    // keep the presets out of it.
    EXPECT_EQ(store.GetInt("SETUP.PRESET.WORLD.2"), 1);
    const std::vector<std::string> expected{
        "Survival world by Tarnwick", "Medieval Village by Tarnwick", "Sandbox world Tarnwick"};
    // Both lists are sorted before comparing, so the order of the slots is not part of this check.
    std::vector<std::string> names = menu.Names();
    std::sort(names.begin(), names.end());
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    // Each preset brings a world file and one store record, and the record must arrive unchanged,
    // character for character.
    for (const auto& preset : SurvivalCreativeWindow::PresetWorlds()) {
        EXPECT_TRUE(std::filesystem::exists(FileOf(game, preset.m_gameMode, preset.name)));
        EXPECT_EQ(store.GetString(preset.key), preset.value);
    }
    // The stored Mode of 1 belongs to a creative world, while option 0 of the creation pop-up is
    // the creative one. Record values and option indexes must not be mixed up.
    EXPECT_EQ(store.GetString("MetaDataCreativeMedieval Village by Tarnwick"),
              R"({"SaveTime":"14.02.2022","Mode":1,"Seed":5,"WorldType":0})");
    const std::vector<std::string> chest =
        WorldRecordKeys(store, "Survival world by Tarnwick", GameMode::SurvivalMode);
    ASSERT_EQ(chest.size(), 1u) << "the island's chest of starting loot";
    EXPECT_NE(store.GetString(chest[0]).find("PickaxeWood"), std::string::npos);
    // The title ends with the number of listed worlds against the limit of ten.
    EXPECT_EQ(game.ActiveScene().FindByPath(Path(LIST, "Title/Text"))->GetComponent<Text>()->Value,
              menu.Term("MenuTitleWorlds") + " 3/10");

    // Deleted presets stay deleted.
    menu.Press(menu.Slot("Sandbox world Tarnwick", "Delete"));
    menu.Press(Path(REMOVE, "Confirm"));
    menu.Press(Path(LIST, "Back"));
    // Going back and pressing Play rebuilds the list without reloading the scene, so a second
    // install would show here as three names instead of two.
    menu.Press("UI/MainMenuWindow/Panel/Play");
    EXPECT_EQ(menu.Names().size(), 2u);
    EXPECT_FALSE(
        std::filesystem::exists(FileOf(game, GameMode::CreativeMode, "Sandbox world Tarnwick")));
}

// Create an island survival world from the menu, play it, leave through the save-and-exit path,
// rename it, load it under the new name after a restart and find the items; a chest record moves
// with the name, and deleting removes it.
TEST(WorldMenuTest, CreatePlayRenameLoadAndDeleteKeepTheWorldAndItsRecordsTogether) {
    // The store is kept in a file because its records have to outlast the Restart further down.
    GameHarness game({.fileStore = true});
    Menu menu{game};
    menu.OpenList();
    menu.Create("Isle", 1, 1);
    game.Step();
    ASSERT_EQ(game.ActiveScene().Name(), "World");
    const WorldSettings& settings = *WorldSettings::Instance();
    EXPECT_EQ(settings.Mode, GameMode::SurvivalMode);
    EXPECT_EQ(settings.WorldType, WorldGeneratorType::Island);
    // An island's seed is a constant rather than a draw, so the exact number can be expected here
    // and again in the renamed record.
    EXPECT_EQ(settings.Seed, 100);
    // Runs past the new world's first save, which comes a tenth of a second after the start.
    game.StepSeconds(0.3);
    PlayerAvatar& avatar = *game.ActiveScene().FindFirstActiveComponent<PlayerAvatar>();
    avatar.PickUpItem(avatar.GetItemFromBase("Dirt").item, 7.0f);
    avatar.PickUpItem(avatar.GetItemFromBase("Apple").item, 2.0f);
    KeyValueStore& store = game.GetEngine().Store();
    // Written by hand in place of a real chest and fire. The key is the world's name, directly
    // followed by the mode and the kind of record.
    store.SetString("IsleSurvivalModeChestData@0,3,1#77", R"([{"Title":"Stick","Quality":3.0}])");
    store.SetString("IsleSurvivalModeCookData12", "{}");
    // "Isle2" begins with "Isle", so matching on the bare name would drag this record along. With
    // the mode included, "Isle2SurvivalMode" no longer begins with "IsleSurvivalMode", and the
    // record must survive both the rename and the delete.
    store.SetString("Isle2SurvivalModeChestData@0,3,1#77", "another world's");
    // Leaving as the pause window leaves: save, then the menu.
    game.ActiveScene().FindFirstActiveComponent<AutoSaver>()->StartRoutine(
        SaveAndLoadMainMenu(game.GetEngine()));
    // The leaving routine saves after 0.75 s and loads the menu after 1 s, so 1.1 s covers both.
    game.StepSeconds(1.1);
    ASSERT_EQ(game.ActiveScene().Name(), "MainMenu");
    game.Step();
    menu.Press("UI/MainMenuWindow/Panel/Play");
    // The rename has to move the file, the MetaData record and every record of the world together.
    // The checks below look for both halves: nothing left under the old name, everything present
    // under the new one.
    menu.Rename("Isle", "Home isle");
    EXPECT_FALSE(menu.IsShown(Path(RENAME, "NameField"))) << "the pop-up closed";
    EXPECT_FALSE(std::filesystem::exists(FileOf(game, GameMode::SurvivalMode, "Isle")));
    EXPECT_TRUE(std::filesystem::exists(FileOf(game, GameMode::SurvivalMode, "Home isle")));
    EXPECT_FALSE(store.HasKey("MetaDataSurvivalIsle"));
    const std::optional<MetaData> meta = ReadMetaData(store, "MetaDataSurvivalHome isle");
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->Seed, 100);
    EXPECT_EQ(meta->WorldType, WorldGeneratorType::Island);
    EXPECT_EQ(meta->Mode, GameMode::SurvivalMode);
    EXPECT_EQ(store.GetString("Home isleSurvivalModeChestData@0,3,1#77"),
              R"([{"Title":"Stick","Quality":3.0}])");
    EXPECT_TRUE(store.HasKey("Home isleSurvivalModeCookData12"));
    EXPECT_TRUE(WorldRecordKeys(store, "Isle", GameMode::SurvivalMode).empty());
    EXPECT_EQ(store.GetString("Isle2SurvivalModeChestData@0,3,1#77"), "another world's");

    // From here on the store is fetched anew as "after", and the earlier store, settings and
    // avatar references are not used again.
    game.Restart();
    Menu again{game};
    again.OpenList();
    again.Press(again.Slot("Home isle", "Load"));
    game.StepSeconds(0.6);
    ASSERT_EQ(game.ActiveScene().Name(), "World");
    // The saved file is read a tenth of a second after the world starts, so the items can't be
    // checked as soon as the scene is up.
    game.StepSeconds(0.3);
    const auto& items =
        game.ActiveScene().FindFirstActiveComponent<PlayerAvatar>()->GetPlayerItems();
    // Stops the test before the indexing below if an item is missing. The items come back in the
    // order they were picked up.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].SavedTitle(), "Dirt");
    EXPECT_EQ(items[0].quantity, 7.0f);
    EXPECT_EQ(items[1].SavedTitle(), "Apple");

    again.OpenList();
    again.Press(again.Slot("Home isle", "Delete"));
    again.Press(Path(REMOVE, "Confirm"));
    KeyValueStore& after = game.GetEngine().Store();
    EXPECT_FALSE(std::filesystem::exists(FileOf(game, GameMode::SurvivalMode, "Home isle")));
    EXPECT_FALSE(after.HasKey("MetaDataSurvivalHome isle"));
    EXPECT_TRUE(WorldRecordKeys(after, "Home isle", GameMode::SurvivalMode).empty());
    EXPECT_EQ(after.GetString("Isle2SurvivalModeChestData@0,3,1#77"), "another world's");
}

TEST(WorldMenuTest, NamesThatWouldLoseOrHideAWorldAreRefusedWithTheirMessage) {
    GameHarness game;
    Menu menu{game};
    game.LoadScene("MainMenu");
    game.GetEngine().Store().SetInt("SETUP.PRESET.WORLD.2", 1);
    // An unlisted creative file (its record lost) and a listed survival world.
    std::filesystem::create_directories(FileOf(game, GameMode::CreativeMode, "x").parent_path());
    std::ofstream(FileOf(game, GameMode::CreativeMode, "Orphan")) << "bytes";
    // Only the parent folder of the made-up name "x" is used; an ofstream creates a file but not
    // the folder it belongs in.
    std::filesystem::create_directories(FileOf(game, GameMode::SurvivalMode, "x").parent_path());
    std::ofstream(FileOf(game, GameMode::SurvivalMode, "Farm")) << "bytes";
    WriteMetaData(game.GetEngine().Store(), "MetaDataSurvivalFarm",
                  MetaData("01/01/2026", GameMode::SurvivalMode, 3, WorldGeneratorType::Flat));
    std::ofstream(FileOf(game, GameMode::SurvivalMode, "Barn")) << "bytes";
    WriteMetaData(game.GetEngine().Store(), "MetaDataSurvivalBarn",
                  MetaData("01/01/2026", GameMode::SurvivalMode, 3, WorldGeneratorType::Flat));
    menu.OpenList();

    const struct {
        const char* name;
        int mode; // creation pop-up option: 0 creative, 1 survival
        const char* term;
    } creations[] = {
        {"", 0, "rejectworldname"},
        {"   ", 1, "rejectworldname"},
        {"Farm", 0, "rejectworldname"},   // listed in the other mode
        {"Orphan", 0, "rejectworldname"}, // a file of the chosen mode
    };
    // Each refusal leaves a toast and the open pop-up behind. The wait lets the toast go, so the
    // next case can't pass on an old message, and Close uncovers the list for the next Create.
    for (const auto& c : creations) {
        menu.Create(c.name, c.mode, 2);
        EXPECT_EQ(game.ActiveScene().Name(), "MainMenu") << c.name;
        EXPECT_EQ(menu.Toast(), menu.Term(c.term)) << c.name;
        game.StepSeconds(2.5);
        menu.Press(Path(CREATE, "Close"));
    }
    EXPECT_TRUE(std::filesystem::exists(FileOf(game, GameMode::CreativeMode, "Orphan")));

    // A name taken by another world has its own message, apart from the one for blank names.
    const struct {
        const char* name;
        const char* term;
    } renames[] = {
        {"Barn", "PushWorldNameFail"}, {" ", "rejectworldname"}, {"", "rejectworldname"}};
    for (const auto& r : renames) {
        menu.Rename("Farm", r.name);
        EXPECT_EQ(menu.Toast(), menu.Term(r.term)) << r.name;
        game.StepSeconds(2.5);
        menu.Press(Path(RENAME, "Cancel"));
    }
    // A world's own name must not count as taken, although "Barn" does. The empty toast also
    // relies on the last wait in the loop having cleared the previous message.
    menu.Rename("Farm", "Farm");
    EXPECT_EQ(menu.Toast(), "") << "the same name just closes";
    EXPECT_FALSE(menu.IsShown(Path(RENAME, "Confirm")));
    EXPECT_TRUE(std::filesystem::exists(FileOf(game, GameMode::SurvivalMode, "Farm")));
    EXPECT_TRUE(std::filesystem::exists(FileOf(game, GameMode::SurvivalMode, "Barn")));
}

TEST(WorldMenuTest, AWorldWithoutAReadableRecordIsListedAsDamagedAndNeverOpened) {
    GameHarness game;
    Menu menu{game};
    game.LoadScene("MainMenu");
    KeyValueStore& store = game.GetEngine().Store();
    store.SetInt("SETUP.PRESET.WORLD.2", 1);
    std::filesystem::create_directories(FileOf(game, GameMode::SurvivalMode, "x").parent_path());
    // Two ways to be damaged: this world has no record at all, the next one has a record that
    // breaks off in the middle of its JSON.
    std::ofstream(FileOf(game, GameMode::SurvivalMode, "NoRecord")) << "bytes";
    std::ofstream(FileOf(game, GameMode::SurvivalMode, "Garbled")) << "bytes";
    store.SetString("MetaDataSurvivalGarbled", "{\"SaveTime\":");
    menu.OpenList();
    for (const char* name : {"NoRecord", "Garbled"}) {
        // The slot is found by name because the order of the list isn't assumed. The assertion
        // after the search ends the test before a null slot could be used.
        const SaveWorldSlot* slot = nullptr;
        for (const auto& ref : menu.List().Slots())
            if (ref.Get()->GetName() == name)
                slot = ref.Get();
        ASSERT_NE(slot, nullptr) << name;
        EXPECT_TRUE(slot->IsDamaged());
        EXPECT_EQ(slot->GetSaveDate(), menu.Term("worlddamaged"));
        // Calls the harness directly, since Menu::Press would report the refused press as a
        // failure.
        EXPECT_FALSE(game.PressWidget(menu.Slot(name, "Load"))) << "the button is off";
        EXPECT_FALSE(game.PressWidget(menu.Slot(name, "Edit")));
    }
    // Longer than the 0.6 s in which a readable world is expected to open from its slot, so a
    // delayed load would be noticed.
    game.StepSeconds(1.0);
    EXPECT_EQ(game.ActiveScene().Name(), "MainMenu");
    // Deleting stays possible for a damaged world and clears its unreadable record too, while the
    // other damaged world keeps its place.
    menu.Press(menu.Slot("Garbled", "Delete"));
    menu.Press(Path(REMOVE, "Confirm"));
    EXPECT_FALSE(std::filesystem::exists(FileOf(game, GameMode::SurvivalMode, "Garbled")));
    EXPECT_FALSE(store.HasKey("MetaDataSurvivalGarbled"));
    EXPECT_EQ(menu.Names(), (std::vector<std::string>{"NoRecord"}));
}

TEST(WorldMenuTest, TheContentGrowsPastThreeSlotsAndTheCreateButtonStopsAtTen) {
    GameHarness game;
    Menu menu{game};
    game.LoadScene("MainMenu");
    KeyValueStore& store = game.GetEngine().Store();
    store.SetInt("SETUP.PRESET.WORLD.2", 1);
    std::filesystem::create_directories(FileOf(game, GameMode::CreativeMode, "x").parent_path());
    // Writes the file and the matching record as a pair, because a file alone would be listed as
    // damaged. A world added while the list is open needs the list reopened to be counted.
    const auto addWorld = [&](int i) {
        const std::string name = "W" + std::to_string(i);
        std::ofstream(FileOf(game, GameMode::CreativeMode, name)) << "bytes";
        WriteMetaData(store, MetaDataSaver::MetaKey(GameMode::CreativeMode, name),
                      MetaData("02/02/2026", GameMode::CreativeMode, i, WorldGeneratorType::Flat));
    };
    for (int i = 0; i < 4; ++i)
        addWorld(i);
    menu.OpenList();
    // Four slots give 352 + 131.1 = 483.1.
    EXPECT_FLOAT_EQ(menu.List().ContentSize(), 352.0f + 131.1f);
    for (int i = 4; i < 10; ++i)
        addWorld(i);
    menu.Press(Path(LIST, "Back"));
    menu.Press("UI/MainMenuWindow/Panel/Play");
    EXPECT_FALSE(game.PressWidget(Path(LIST, "Create"))) << "ten worlds: the button is off";
    menu.Press(menu.Slot("W3", "Delete"));
    menu.Press(Path(REMOVE, "Confirm"));
    // Nine slots are left after the deletion, and the expected size is 352 + 5 * 111.1 = 907.5.
    // The amount per slot differs from the one in the four-slot check, so the two expectations
    // can't share a step size.
    EXPECT_FLOAT_EQ(menu.List().ContentSize(), 352.0f + 5 * 111.1f);
    // The button comes back with the deletion itself; the list is not reopened in between.
    EXPECT_TRUE(game.PressWidget(Path(LIST, "Create")));
}

TEST(WorldMenuTest, ScriptInputReachesOnlyShownFieldsAndExistingOptions) {
    GameHarness game;
    Menu menu{game};
    menu.OpenList();
    Engine& engine = game.GetEngine();
    EXPECT_FALSE(TypeIntoWidget(engine, Path(CREATE, "NameField"), "x")) << "pop-up not open";
    menu.Press(Path(LIST, "Create"));
    EXPECT_FALSE(TypeIntoWidget(engine, Path(CREATE, "Create"), "x")) << "a button takes no text";
    EXPECT_FALSE(TypeIntoWidget(engine, "No/Such/Field", "x"));
    EXPECT_FALSE(PickInWidget(engine, Path(CREATE, "Generator"), 5)) << "five options: 0 to 4";
    EXPECT_FALSE(PickInWidget(engine, Path(CREATE, "NameField"), 0));
    // Read after the refused picks and before the accepted ones, to show that a refused pick
    // leaves the setting alone.
    EXPECT_EQ(WorldSettings::Instance()->WorldType, WorldGeneratorType::Standart);
    // A pick reaches WorldSettings at once, without Create being pressed.
    EXPECT_TRUE(PickInWidget(engine, Path(CREATE, "Generator"), 4));
    EXPECT_EQ(WorldSettings::Instance()->WorldType, WorldGeneratorType::Mountains);
    // Option 3 exists, so the pick itself succeeds, and the mode then reads as creative.
    EXPECT_TRUE(PickInWidget(engine, Path(CREATE, "Mode"), 3));
    EXPECT_EQ(WorldSettings::Instance()->Mode, GameMode::CreativeMode) << "an empty option";
}

TEST(WorldListTest, FileSizesReadInTheUnitThatFits) {
    // Units step by 1024 and a whole result shows no decimals: 1536 / 1024 gives "1.5 KB", 1048576
    // gives "1 MB", and 5347738 / 1048576 is just over 5.1. Zero has its own form without a space.
    // A negative size picks its unit by magnitude and keeps the sign.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0Byt"},      {1, "1 Byt"},      {1023, "1023 Byt"},
        {1536, "1.5 KB"}, {1048576, "1 MB"}, {5 * 1048576 + 104858, "5.1 MB"},
        {-2048, "-2 KB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(SurvivalCreativeWindow::BytesToString(bytes), text) << bytes;
}

} // namespace
} // namespace hm
