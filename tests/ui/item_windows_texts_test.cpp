// The craft panel and the chest and cooking windows speak the player's language: every text
// they show comes from the localization tables, checked in English and German.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chests/chest.h"
#include "chests/chest_ui.h"
#include "crafting/craft.h"
#include "crafting/fire_cooking.h"
#include "crafting/fire_ui.h"
#include "items/slots_manager.h"
#include "platform/ui/text.h"
#include "platform/voxel/avatar/player_avatar.h"
#include "platform/voxel/world/voxel_world.h"
#include "touch_hud_fixture.h"

namespace hm {
namespace {

// Each row holds one language's expected texts, and both tests run once per row. They lead the
// craft panel and the bonfire through their states, such as lacking materials, ready and running,
// and compare the text on the screen in each. SetUp chooses the language before the scene is set
// up, and TearDown returns to English. Widgets are reached by scene path, with Press to act and
// TextAt to read.
struct LanguageTexts {
    // Goes to SetLanguage and also becomes the suffix of the test's name.
    const char* Code;
    // The craft panel on the oak planks recipe.
    const char* Planks;
    // The craft button's own caption while the player lacks the materials; Craft and Cancel
    // replace it in the later states.
    const char* NoIngredients;
    const char* Craft;
    const char* Cancel;
    // Only the beginning of the text: the remaining time follows it, so it is checked as a prefix.
    const char* ReadyIn;
    // The cooking window on a bonfire.
    const char* Bonfire;
    // NoFuel, Light and PutOut are three captions of the same Ignite button.
    const char* NoFuel;
    const char* Light;
    const char* PutOut;
    const char* Burning;
    // The chest window's two sides.
    const char* Character;
    const char* Chest;
};

// The values fill the fields by position, so a new field needs its text at the same place in every
// row. The blanks at the end of the two time prefixes are part of the comparison.
const LanguageTexts LANGUAGES[] = {
    {"en", "Oak Planks x4", "Not enough materials", "Craft", "Cancel", "Ready in ", "Bonfire",
     "No fuel", "Light", "Put out", "Burning ... ", "Character", "Chest"},
    {"de", "Eichenbretter x4", "Zu wenig Material", "Herstellen", "Abbrechen", "Fertig in ",
     "Lagerfeuer", "Kein Brennstoff", "Anzünden", "Löschen", "Brennt ... ", "Charakter", "Truhe"},
};

// GoogleTest finds this by its name and parameter type and uses it to print the parameter; without
// it a failure would show the struct's raw bytes.
void PrintTo(const LanguageTexts& texts, std::ostream* out) {
    *out << texts.Code;
}

// A text shorter than the prefix compares as unequal and gives false, without reading past its
// end.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

class ItemWindowsTextsTest : public test::TouchHudTest,
                             public ::testing::WithParamInterface<LanguageTexts> {
protected:
    // The language comes first so that texts filled in while the scene is set up are already in
    // it.
    void SetUp() override {
        game.Runtime().GetLocalization().SetLanguage(GetParam().Code);
        TouchHudTest::SetUp();
    }
    void TearDown() override {
        game.Runtime().GetLocalization().SetLanguage("en");
        TouchHudTest::TearDown();
    }
    template <class T>
    T* Find() {
        return game.ActiveScene().FindFirstActiveComponent<T>(true);
    }
    void Give(const char* title, float quantity) {
        const VoxelWorld* world = VoxelWorld::Of(&game.ActiveScene());
        Find<SlotsManager>()->Player()->PickUpItem(world->Catalogue().FindItem(title), quantity);
        game.Step();
    }
    // A missing object or component fails the test and names the path, then reads as an empty
    // string, so a check against "" cannot pass unnoticed on a wrong path.
    std::string TextAt(const std::string& path) {
        GameObject* go = game.ActiveScene().FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        const Text* text = go != nullptr ? go->GetComponent<Text>() : nullptr;
        EXPECT_NE(text, nullptr) << path;
        return text != nullptr ? text->Value : std::string();
    }
    // A failed assertion here leaves only this helper; the calling test carries on with its next
    // line.
    void Press(const std::string& path) { ASSERT_TRUE(game.PressWidget(path)) << path; }
};

TEST_P(ItemWindowsTextsTest, TheCraftPanelNamesTheProductAndItsButtonInTheLanguage) {
    const LanguageTexts& t = GetParam();
    const std::string panel = "UI/InventoryUI/Panel/Frame/CraftPanel/";
    Tap(1, Centre("InventoryB"));
    game.StepSeconds(0.2);
    Press("UI/InventoryUI/Panel/Frame/TabTreatedResources");
    const Craft* craft = Find<Craft>();
    const std::vector<const Recipe*>& recipes =
        craft->GetRecipes(InventorySection::TreatedResources);
    int planks = -1;
    for (std::size_t k = 0; k < recipes.size(); ++k) {
        if (recipes[k]->ItemToAdd->title == "OakPlanks")
            planks = static_cast<int>(k);
    }
    ASSERT_GE(planks, 0);
    // The grid shows recipes in list order, so the index found above is also the cell's number.
    Press("UI/InventoryUI/Panel/Frame/Grid/Content/Cell" + std::to_string(planks));
    game.Step();
    // A block has no description of its own: its name still comes from the tables.
    EXPECT_EQ(TextAt(panel + "ProductName"), t.Planks);
    EXPECT_EQ(TextAt(panel + "CraftButton/Caption"), t.NoIngredients);
    EXPECT_EQ(TextAt(panel + "Progress/Text"), "");

    // A single log is enough for the recipe, so the caption changes from the lack of materials to
    // the craft offer.
    Give("OakLog", 1.0f);
    EXPECT_EQ(TextAt(panel + "CraftButton/Caption"), t.Craft);
    Press(panel + "CraftButton");
    game.Step();
    EXPECT_EQ(TextAt(panel + "CraftButton/Caption"), t.Cancel);
    const std::string left = TextAt(panel + "Progress/Text");
    EXPECT_TRUE(StartsWith(left, t.ReadyIn)) << left;
    EXPECT_EQ(left.back(), 'S') << left;
}

TEST_P(ItemWindowsTextsTest, TheCookingAndChestWindowsSpeakTheLanguage) {
    const LanguageTexts& t = GetParam();
    const std::string frame = "UI/FireUI/Panel/Frame/";
    Give("Bonfire", 1.0f);
    // Tilts the view down to the ground so that the Secondary press sets the bonfire into the
    // world, which gives the test a fire to open.
    game.Look(0.0f, -11.25f);
    game.Step();
    game.Press(InputButton::Secondary);
    game.Step();
    game.Release(InputButton::Secondary);
    game.StepSeconds(0.3);
    FireCooking* fire = Find<FireCooking>();
    ASSERT_NE(fire, nullptr);
    // Opens the window by a direct call, so the test does not depend on aiming at the bonfire
    // again.
    Find<FireUI>()->Open(*fire);
    game.Step();
    EXPECT_EQ(TextAt(frame + "Title"), t.Bonfire);
    EXPECT_EQ(TextAt(frame + "Ignite/Caption"), t.NoFuel) << "an empty fuel slot";
    EXPECT_EQ(TextAt(frame + "FireTime/Label"), "");

    Give("OakLog", 2.0f);
    // The first press picks the logs from the quick row and the second puts them into the fuel
    // slot, which changes the caption from no fuel to light.
    Press(frame + "Quick0");
    Press(frame + "Fuel");
    EXPECT_EQ(TextAt(frame + "Ignite/Caption"), t.Light);
    Press(frame + "Ignite");
    game.StepSeconds(0.5);
    EXPECT_EQ(TextAt(frame + "Ignite/Caption"), t.PutOut);
    const std::string burning = TextAt(frame + "FireTime/Label");
    EXPECT_TRUE(StartsWith(burning, t.Burning)) << burning;
    EXPECT_EQ(burning.substr(burning.size() - 2), " S") << burning;
    Press(frame + "Close");

    // The labels of a window are filled as it shows; a backpack waiting in its pool will do.
    Chest* chest = Find<Chest>();
    ASSERT_NE(chest, nullptr);
    game.StepSeconds(0.1);
    Find<ChestUI>()->Open(*chest);
    game.Step();
    EXPECT_EQ(TextAt("UI/ChestUI/Panel/Frame/InventoryTitle/Label"), t.Character);
    EXPECT_EQ(TextAt("UI/ChestUI/Panel/Frame/ChestTitle/Label"), t.Chest);
}

// Names each run by its language code. GoogleTest accepts only letters, digits and underscores
// there and wants the names to differ, so a code such as "pt-BR" would not do.
INSTANTIATE_TEST_SUITE_P(Languages, ItemWindowsTextsTest, ::testing::ValuesIn(LANGUAGES),
                         [](const ::testing::TestParamInfo<LanguageTexts>& info) {
                             return std::string(info.param.Code);
                         });

} // namespace
} // namespace hm
