// The inventory window's grid and character panel in the real world scene: cells laid out from
// the pool "SlotToInventory", the recipe record started by the grid, long sections that grow
// and scroll, the description of a tapped item, the lock markers of closed recipes, and a
// layout that keeps every target finger-sized and apart on each phone shape.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_save.h"
#include "core/object_pool.h"
#include "crafting/craft.h"
#include "crafting/inventory_slot_loader.h"
#include "crafting/item_parameters_visualisator.h"
#include "crafting/recipe_slot_markers.h"
#include "items/inventory_item_description.h"
#include "items/inventory_ui.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "platform/voxel/world/voxel_world.h"
#include "player/avatar_view.h"
#include "scenes/hud_section.h"
#include "support/log_capture.h"
#include "touch_hud_fixture.h"
#include "ui/content_size_changer.h"

namespace hm {
namespace {

// Common path of the window's parts, with the closing slash included, so that At and the helpers
// built on it take short paths such as "Grid/Content/Cell0".
constexpr std::string_view FRAME = "UI/InventoryUI/Panel/Frame/";

// Drives the inventory window through real touches in a loaded world. A test calls Start first,
// which fills the three pointers, and then Open before it taps inside the window.
class InventoryGridTest : public test::TouchHudTest {
protected:
    // Deliberately empty and without a call to the base version: each test picks its own mode
    // through Start, and can set up a log capture before the world loads.
    void SetUp() override {}

    // May be called several times in one test. Each call enters a world and looks the components
    // up again, since pointers from the world before must not be used any more. A failed ASSERT
    // here leaves this helper but not the calling test.
    void Start(GameMode mode) {
        Enter(mode);
        window = game.ActiveScene().FindFirstActiveComponent<InventoryUI>(true);
        loader = game.ActiveScene().FindFirstActiveComponent<InventorySlotLoader>(true);
        craft = game.ActiveScene().FindFirstActiveComponent<Craft>(true);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(loader, nullptr);
        ASSERT_NE(craft, nullptr);
    }
    void Open() {
        Tap(1, Centre("InventoryB"));
        // Gives the window time to open before its state is checked.
        game.StepSeconds(0.2);
        ASSERT_TRUE(window->IsInventoryOpen());
    }
    GameObject* At(std::string_view path) {
        return game.ActiveScene().FindByPath(std::string(FRAME) + std::string(path));
    }
    // A wrong path is recorded as a failure and yields an empty rectangle, so the test goes on
    // instead of dereferencing null.
    Rect RectOf(std::string_view path) {
        GameObject* found = At(path);
        EXPECT_NE(found, nullptr) << path;
        return found != nullptr ? found->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    }
    void TapAt(std::string_view path) {
        const Rect r = RectOf(path);
        Tap(1, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    // Puts items in the way a pickup in play does. In a fresh survival world the tests count on
    // successive calls filling quick slots 0, 1, 2 in that order.
    void Give(const char* title, float quantity) {
        const VoxelWorld* world = VoxelWorld::Of(&game.ActiveScene());
        window->Slots()->Player()->PickUpItem(world->Catalogue().FindItem(title), quantity);
        game.Step();
    }
    // Counts by the whole hierarchy, so cells under a closed window count as zero; call Open
    // first.
    int ActiveCells() {
        int count = 0;
        for (const Ref<InventorySlotView>& cell : loader->Slots())
            count += cell && cell->GetGameObject().ActiveInHierarchy() ? 1 : 0;
        return count;
    }
    float ContentHeight() { return At("Grid/Content")->GetComponent<RectTransform>()->Size().y; }

    InventoryUI* window = nullptr;
    InventorySlotLoader* loader = nullptr;
    Craft* craft = nullptr;
};

// Three starts share one store: the first makes the record, the second must load what was saved,
// and the third finds unreadable text and has to begin again.
TEST_F(InventoryGridTest, TheRecipeRecordIsBornAtTheFirstStartKeptAfterAndMadeAfreshWhenDamaged) {
    // Created before Start so that messages logged while the world loads are captured too.
    test::LogCapture log;
    Start(GameMode::SurvivalMode);
    EXPECT_FALSE(log.Contains("skipped")) << "every pool of the world has its template";
    KeyValueStore& store = *GameSave::GetStore();
    ASSERT_TRUE(store.HasKey("RecipeData"));
    // A copy, not a reference, because the static record is reset and filled again further down.
    const std::vector<RecipeSaveData> made = GameSave::RecipeData.RecipesSaveData;
    ASSERT_FALSE(made.empty());
    // Sections in the order Armor, Build, TreatedResources, Voxel; no free recipe has an entry.
    const auto rank = [](InventorySection s) {
        // Turns the expected section order into numbers. Anything outside the first three sections
        // ranks 3, which puts Voxel last.
        return s == InventorySection::Armor              ? 0
               : s == InventorySection::Build            ? 1
               : s == InventorySection::TreatedResources ? 2
                                                         : 3;
    };
    // Comparing each entry with the one before is enough to prove the whole list sorted; equal
    // ranks are allowed, as a section holds many recipes.
    for (std::size_t k = 0; k < made.size(); ++k) {
        EXPECT_NE(made[k].Receipt, ReceiptType::Free) << made[k].Name;
        EXPECT_FALSE(made[k].IsOpen);
        if (k > 0) {
            EXPECT_LE(rank(made[k - 1].SectionType), rank(made[k].SectionType)) << made[k].Name;
        }
    }
    const std::string firstName = made.front().Name;

    // An entry opened in play is what the next start loads, not a new record.
    GameSave::RecipeData.RecipesSaveData.front().IsOpen = true;
    // Save comes before the reset: the reset drops the record in memory while the store stays, so
    // the open flag can reach the next start through the store alone.
    GameSave::SaveRecipeData();
    GameSave::ResetForTests();
    Start(GameMode::SurvivalMode);
    EXPECT_TRUE(GameSave::IsPremiumItemOpen(firstName));
    EXPECT_EQ(GameSave::RecipeData.RecipesSaveData.size(), made.size());

    // A damaged text is kept aside under its own key, said so, and the record starts again.
    store.SetString("RecipeData", "{\"RecipesSaveData\":[{\"Name\":");
    GameSave::ResetForTests();
    Start(GameMode::SurvivalMode);
    EXPECT_EQ(store.GetString("RecipeData.corrupt"), "{\"RecipesSaveData\":[{\"Name\":");
    EXPECT_TRUE(log.Contains("\"RecipeData\" record does not read")) << "a clear message";
    EXPECT_EQ(GameSave::RecipeData.RecipesSaveData.size(), made.size());
    // The recipe opened earlier is closed again, which shows that the record was built anew and
    // not pieced together from the old one.
    EXPECT_FALSE(GameSave::IsPremiumItemOpen(firstName));
}

// Cell k sits in row k / 8 and column k % 8, with 100 pixels from one cell to the next. Forty
// backpack cells fill five rows; a longer section adds rows and makes the content taller.
TEST_F(InventoryGridTest, CellsComeFromThePoolInRowsOfEightAndALongSectionGrowsAndScrolls) {
    Start(GameMode::CreativeMode);
    const std::vector<PoolManagerRec>* pooled =
        ObjectPool::instance->FindRecords(InventorySlotLoader::SLOT_NAME_IN_POOL);
    ASSERT_NE(pooled, nullptr);
    int taken = 0;
    for (const PoolManagerRec& rec : *pooled)
        taken += rec.isFree ? 0 : 1;
    // The cells are taken from the pool while the world starts, before the window has been opened
    // once.
    EXPECT_EQ(taken, 40);
    Open();
    EXPECT_EQ(ActiveCells(), 40);
    const Rect first = RectOf("Grid/Content/Cell0");
    const Rect ninth = RectOf("Grid/Content/Cell9");
    EXPECT_NEAR(ninth.x - first.x, 100.0f, 0.01f) << "cell 9 is in the second column";
    EXPECT_NEAR(first.y - ninth.y, 100.0f, 0.01f) << "and in the second row";
    EXPECT_NEAR(first.width, 96.0f, 0.01f);
    const float startHeight = ContentHeight();

    // The voxel section has more recipes than the backpack has cells.
    TapAt("TabVoxel");
    const int recipes = static_cast<int>(craft->GetVoxelRecipes().size());
    // Guards the rest of the test: with forty recipes or fewer, the content would not have to grow
    // or scroll.
    ASSERT_GT(recipes, 40);
    EXPECT_EQ(ActiveCells(), recipes);
    // Rows beyond the five that fit at the start, rounded up. With 50 recipes, 50 / 8 - 5 = 1.25
    // gives 2 rows, so the content would grow by 2 * 100 plus a margin of 20, that is 220.
    const float rows = std::ceil(static_cast<float>(recipes) / 8.0f - 5.0f);
    EXPECT_NEAR(ContentHeight(), startHeight + rows * 100.0f + 20.0f, 0.01f);
    const std::string last = "Grid/Content/Cell" + std::to_string(recipes - 1);
    // Cells follow the recipe list index by index, so the last cell must show the product of the
    // last recipe.
    EXPECT_EQ(window->ShownItem(window->GridSlot(recipes - 1)),
              craft->GetVoxelRecipes().back()->ItemToAdd);

    // A drag up over the recipes scrolls the last row into the view.
    const Rect grid = RectOf("Grid");
    const float lastBefore = RectOf(last).y;
    // Screen y grows upwards here, so "below" means a smaller y.
    EXPECT_LT(lastBefore, grid.y) << "the last row starts below the view";
    // The middle of the first column and 60 pixels above the lower edge of the grid, which leaves
    // room for the upward drag.
    const Vec2 from{first.x + 48.0f, grid.y + 60.0f};
    game.Touch(TouchPhase::Began, 4, from);
    game.Step();
    // Eight moves of 30 pixels, one per frame, add up to the 240 at which the finger lifts.
    for (int i = 1; i <= 8; ++i) {
        game.Touch(TouchPhase::Moved, 4, from + Vec2(0.0f, 30.0f * static_cast<float>(i)));
        game.Step();
    }
    game.Touch(TouchPhase::Ended, 4, from + Vec2(0.0f, 240.0f));
    // Leaves half a second for any movement after the finger lifts to settle before the position
    // is read.
    game.StepSeconds(0.5);
    EXPECT_GE(RectOf(last).y, grid.y - 0.5f) << "the last row is in view";

    // Back to the backpack: forty cells, the start size, the top of the grid.
    TapAt("TabBackPack");
    EXPECT_EQ(ActiveCells(), 40);
    EXPECT_NEAR(ContentHeight(), startHeight, 0.01f);
    // The scroll position must go back as well as the size, or the backpack would open with its
    // upper rows out of sight.
    EXPECT_NEAR(RectOf("Grid/Content/Cell0").y, first.y, 0.5f);
}

// A cell clipped by the scroll view still has a rectangle on the screen. The test drops a stack on
// such a rectangle, in a spot where the player sees just the frame.
TEST_F(InventoryGridTest, ARecipeCellScrolledOutOfViewTakesNoDrop) {
    Start(GameMode::SurvivalMode);
    Give("Stone", 5.0f);
    Open();
    TapAt("TabArmor");
    // Cell 41 exists from the 42nd recipe on. As 41 = 5 * 8 + 1, it is the second cell of the
    // sixth row, one row below the five in view.
    ASSERT_GT(craft->GetArmorRecipes().size(), 41u);
    const Recipe* shownBefore = craft->GetCurrentRecipe();
    // Row six of the recipes waits below the view; the gap between the grid and the quick row
    // shows nothing but the frame, though that hidden row lies under it.
    const Rect hidden = RectOf("Grid/Content/Cell41");
    const Rect grid = RectOf("Grid");
    const Rect quick = RectOf("QuickRow/Quick1");
    // Across, the middle of the hidden cell; up and down, halfway between the lower edge of the
    // grid and the upper edge of the quick row.
    const Vec2 gap{hidden.x + 48.0f, (grid.y + quick.y + quick.height) * 0.5f};
    // Without these two conditions the drop would miss the hidden cell or hit a quick slot, and
    // the test would pass or fail for the wrong reason.
    ASSERT_TRUE(hidden.Contains(gap));
    ASSERT_FALSE(quick.Contains(gap));
    const Rect from = RectOf("QuickRow/Quick0");
    const Vec2 start{from.x + 48.0f, from.y + 48.0f};
    game.Touch(TouchPhase::Began, 2, start);
    game.Step();
    for (int i = 1; i <= 5; ++i) {
        // Walks a straight line in fifths, so that the last move already lies on the gap where the
        // finger then lifts.
        game.Touch(TouchPhase::Moved, 2, start + (gap - start) * (static_cast<float>(i) / 5.0f));
        game.Step();
    }
    game.Touch(TouchPhase::Ended, 2, gap);
    game.Step();
    // Dropped on nothing: the stone stays picked where it was, and no recipe opened.
    EXPECT_EQ(window->Operations()->CacheSlot, (SlotId{SlotGroup::QuickPanel, 0}));
    EXPECT_EQ(craft->GetCurrentRecipe(), shownBefore);
}

// The sword, the apple and the log land in quick slots 0, 1 and 2. They stand for an item with
// values, one with a description but no values, and one with no description at all.
TEST_F(InventoryGridTest, ATappedItemIsDescribedWithItsValuesOnlyWhenItHasThem) {
    Start(GameMode::SurvivalMode);
    Give("Sword", 1.0f);
    Give("Apple", 3.0f);
    Give("OakLog", 3.0f);
    Open();
    const InventoryItemDescription* panel =
        game.ActiveScene().FindFirstActiveComponent<InventoryItemDescription>(true);
    ASSERT_NE(panel, nullptr);
    const InventoryItemDescription::Parts& parts = panel->GetParts();
    EXPECT_EQ(panel->ShownItem(), nullptr) << "the window opens with an empty panel";
    struct Case {
        const char* slot;
        const char* item;
        bool isParameters;
        const char* toughness;
    };
    // The apple's empty toughness text is not compared, because the value checks run just for
    // items that have parameters.
    for (const Case& c : {Case{"QuickRow/Quick0", "Sword", true, "250"},
                          Case{"QuickRow/Quick1", "Apple", false, ""}}) {
        SCOPED_TRACE(c.item);
        TapAt(c.slot);
        ASSERT_NE(panel->ShownItem(), nullptr);
        EXPECT_EQ(panel->ShownItem()->title, c.item);
        EXPECT_EQ(parts.Picture->Sprite, panel->ShownItem()->icon);
        EXPECT_FALSE(parts.Name->Value.empty());
        // The definition holds a term for the name, not the text to show, so an equal string would
        // mean that no translation took place.
        EXPECT_NE(parts.Name->Value, panel->ShownItem()->Description->Name) << "localized";
        EXPECT_EQ(parts.ParameterPanel->ActiveSelf(), c.isParameters);
        EXPECT_EQ(parts.DamageCaption->ActiveSelf(), c.isParameters);
        if (c.isParameters) {
            EXPECT_EQ(parts.Toughness->Value, c.toughness);
            EXPECT_EQ(parts.Damage->Value, "7");
            EXPECT_EQ(parts.AttackSpeed->Value, "Normal");
        }
        TapAt(c.slot); // ends the pick
    }
    // A block carries no description: the panel keeps the last one.
    TapAt("QuickRow/Quick2");
    ASSERT_NE(panel->ShownItem(), nullptr);
    // The log has been tapped, yet the panel still shows the apple from the loop's last round.
    EXPECT_EQ(panel->ShownItem()->title, "Apple");
    TapAt("QuickRow/Quick2");
    // An empty cell and a new section both clear it.
    TapAt("Grid/Content/Cell5");
    EXPECT_EQ(panel->ShownItem(), nullptr);
    // The first tap picks the sword and fills the panel, the second ends the pick. The sword's
    // description stays, which gives the change of section something to clear.
    TapAt("QuickRow/Quick0");
    TapAt("QuickRow/Quick0");
    ASSERT_NE(panel->ShownItem(), nullptr);
    TapAt("TabBuild");
    game.Step();
    EXPECT_EQ(panel->ShownItem(), nullptr);
    EXPECT_TRUE(parts.Name->Value.empty());
    EXPECT_FALSE(parts.ToughnessCaption->ActiveSelf());
}

// Survival shows no coloured blocks: a premium recipe has its video sticker and a gift recipe
// nothing. Creative adds the black block to both, with purple for premium and blue plus the gift
// sticker for gifts.
TEST_F(InventoryGridTest, ClosedRecipesWearTheirLockAndStickerByModeAndReceipt) {
    struct Case {
        GameMode mode;
        ReceiptType receipt;
        bool black, purple, blue, video, gift;
    };
    const Case cases[] = {
        {GameMode::SurvivalMode, ReceiptType::Premium, false, false, false, true, false},
        {GameMode::CreativeMode, ReceiptType::Premium, true, true, false, true, false},
        {GameMode::SurvivalMode, ReceiptType::Gift, false, false, false, false, false},
        {GameMode::CreativeMode, ReceiptType::Gift, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode == GameMode::CreativeMode ? "creative " : "survival ") +
                     (c.receipt == ReceiptType::Premium ? "premium" : "gift"));
        // The case before opened an entry in the record held in memory. Dropping that state first
        // keeps the change out of this case's world.
        GameSave::ResetForTests();
        Start(c.mode);
        Open();
        // The first closed recipe of that kind, in whichever section holds one.
        const RecipeSlotMarkers* marked = nullptr;
        for (const char* tab : {"TabBuild", "TabArmor", "TabTreatedResources"}) {
            TapAt(tab);
            // One frame for the markers to take up the recipes of the section just chosen.
            game.Step();
            for (const Ref<InventorySlotView>& cell : loader->Slots()) {
                const RecipeSlotMarkers* markers =
                    cell->GetGameObject().GetComponent<RecipeSlotMarkers>();
                const Recipe* recipe = markers->ShownRecipe();
                // Cells without a recipe return null and are passed over. A premium recipe with a
                // video cost of zero is passed over too, as the premium cases expect a video
                // sticker.
                if (recipe != nullptr && recipe->Receipt == c.receipt &&
                    (c.receipt != ReceiptType::Premium || recipe->VideoCost != 0)) {
                    marked = markers;
                    break;
                }
            }
            if (marked != nullptr)
                break;
        }
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(marked->Selector()->IsBlackBlockShown(), c.black);
        EXPECT_EQ(marked->Selector()->IsPurpleBlockShown(), c.purple);
        EXPECT_EQ(marked->Selector()->IsBlueBlockShown(), c.blue);
        EXPECT_EQ(marked->Sticker()->IsVideoStickerShown(), c.video);
        EXPECT_EQ(marked->Sticker()->IsGiftStickerShown(), c.gift);

        // Opened (a video watched, the gift taken), the cell wears nothing.
        for (RecipeSaveData& entry : GameSave::RecipeData.RecipesSaveData)
            entry.IsOpen = entry.Name == marked->ShownRecipe()->ItemToAdd->title || entry.IsOpen;
        // Nothing tells the markers about the change; they have to notice it in the record by
        // themselves within one frame.
        game.Step();
        EXPECT_FALSE(marked->Selector()->IsBlackBlockShown());
        EXPECT_FALSE(marked->Sticker()->IsVideoStickerShown());
        EXPECT_FALSE(marked->Sticker()->IsGiftStickerShown());
    }
}

// Runs the same layout on three landscape shapes and checks size, screen edges and overlap for
// each. All rectangles are in screen pixels.
TEST_F(InventoryGridTest, EveryTargetIsFingerSizedApartAndOnScreenOnEveryPhoneShape) {
    Start(GameMode::CreativeMode);
    Open();
    std::vector<std::string> targets = {
        "TabBackPack", "TabBuild", "TabArmor", "TabTreatedResources", "TabVoxel", "Throw", "Close"};
    for (int k = 0; k < 40; ++k)
        targets.push_back("Grid/Content/Cell" + std::to_string(k));
    for (int k = 0; k < 8; ++k)
        targets.push_back("QuickRow/Quick" + std::to_string(k));
    for (int k = 0; k < 4; ++k)
        targets.push_back("CharacterPanel/Armor" + std::to_string(k));
    // Shown with the backpack, beside the armour: they must not cover a target either.
    targets.push_back("CharacterPanel/Avatar");
    targets.push_back("CharacterPanel/Description");
    // The comparisons are strict, so rectangles that merely share an edge do not count as
    // overlapping: one from 0 to 96 and one starting at 96 are apart.
    const auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (const Vec2 screen :
         {Vec2(1280.0f, 720.0f), Vec2(2340.0f, 1080.0f), Vec2(3200.0f, 1440.0f)}) {
        SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
        game.GetEngine().Touches().screenSize = screen;
        game.GetEngine().Touches().safeArea = {0.0f, 0.0f, screen.x, screen.y};
        game.Step();
        const Canvas* canvas = RectTransform::RootCanvasOf(*At("Close"));
        ASSERT_NE(canvas, nullptr);
        // The smallest size is given in canvas units and multiplied by the scale to get pixels: at
        // a scale of 2, a target needs twice as many. The 0.01 absorbs rounding.
        const float minimum = HUD_MIN_HIT_SIZE * canvas->EffectiveScaleFactor() - 0.01f;
        std::vector<Rect> rects;
        for (const std::string& name : targets) {
            const Rect r = RectOf(name);
            // The finger size applies to what is tapped. The avatar and the description under
            // "CharacterPanel/" are exempt, while the armour slots in the same panel are not.
            if (name.find("CharacterPanel/") == std::string::npos ||
                name.find("Armor") != std::string::npos) {
                EXPECT_GE(r.width, minimum) << name;
                EXPECT_GE(r.height, minimum) << name;
            }
            EXPECT_GE(r.x, 0.0f) << name;
            EXPECT_GE(r.y, 0.0f) << name;
            EXPECT_LE(r.x + r.width, screen.x) << name;
            EXPECT_LE(r.y + r.height, screen.y) << name;
            rects.push_back(r);
        }
        // Starting j at i + 1 compares each pair once and no target with itself. One rectangle was
        // added per target in order, so the same index gives the right names.
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(overlap(rects[i], rects[j])) << targets[i] << " and " << targets[j];
        // The craft panel takes the character panel's place on a recipe tab.
        TapAt("TabBuild");
        const Rect craftButton = RectOf("CraftPanel/CraftButton");
        EXPECT_GE(craftButton.height, minimum);
        for (const char* name : {"Close", "Throw", "Portion", "CraftPanel/Product"})
            EXPECT_FALSE(overlap(craftButton, RectOf(name))) << name;
        // Back to the backpack, because the next screen shape measures the character panel and the
        // forty backpack cells again.
        TapAt("TabBackPack");
    }
}

// Value rows need two things at once: the recipe asks for them and its damage text is not empty.
// The three cases hold both conditions, the first alone, and a recipe that does not ask.
TEST_F(InventoryGridTest, TheCraftPanelDescribesTheProductAndOnlyAWeaponsValues) {
    Start(GameMode::SurvivalMode);
    Open();
    const ItemParametersVisualisator* about =
        game.ActiveScene().FindFirstActiveComponent<ItemParametersVisualisator>(true);
    ASSERT_NE(about, nullptr);
    const auto text = [&](const char* name) {
        return At(std::string("CraftPanel/") + name)->GetComponent<Text>()->Value;
    };
    const auto shown = [&](const char* name) {
        return At(std::string("CraftPanel/") + name)->ActiveSelf();
    };
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        bool (*matches)(const Recipe&);
        bool isValues;
    };
    const Case cases[] = {
        {"a weapon",
         [](const Recipe& r) {
             return r.IsNeedViewWeaponDescription && !r.RecipeDesc.Damage.empty();
         },
         true},
        {"armour, which asks for the rows but has no values",
         [](const Recipe& r) {
             return r.IsNeedViewWeaponDescription && r.RecipeDesc.Damage.empty();
         },
         false},
        {"a tool that is no weapon", [](const Recipe& r) { return !r.IsNeedViewWeaponDescription; },
         false},
    };
    TapAt("TabArmor");
    const std::vector<const Recipe*>& recipes = craft->GetArmorRecipes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int k = 0;
        // The bound is tested before the predicate, so the index stays in range. When nothing
        // matches, k ends at the list's size and the ASSERT below reports the missing kind.
        while (k < static_cast<int>(recipes.size()) && !c.matches(*recipes[k]))
            ++k;
        ASSERT_LT(k, static_cast<int>(recipes.size()));
        const Recipe& recipe = *recipes[k];
        // Goes to the slot by its index rather than by a touch, so it does not matter whether that
        // cell is scrolled into view. Cell k shows recipe k.
        window->TapSlot(window->GridSlot(k));
        game.Step();
        EXPECT_EQ(about->ShownRecipe(), &recipe);
        EXPECT_FALSE(text("ProductDesc").empty());
        EXPECT_NE(text("ProductDesc"), recipe.RecipeDesc.Desc) << "localized, not the term";
        EXPECT_EQ(shown("CaptionDamage"), c.isValues);
        EXPECT_EQ(shown("CaptionAttackSpeed"), c.isValues);
        // Without values the text itself must be empty, not just its caption hidden, or the
        // numbers of the weapon from the first case would remain.
        EXPECT_EQ(text("WeaponValue0"), c.isValues ? recipe.RecipeDesc.Damage : "");
        EXPECT_EQ(text("WeaponValue1").empty(), !c.isValues);
    }
}

// The new size is the start size plus the change plus a margin of 20: 600 + 240 + 20 = 860, and
// then 600 + 100 + 20 = 720 instead of 980.
TEST_F(InventoryGridTest, AContentSizeGrowsFromItsStartWithTheMarginAndGoesBack) {
    Start(GameMode::SurvivalMode);
    GameObject& content = game.ActiveScene().CreateObject("Content");
    RectTransform& rect = content.AddComponent<RectTransform>();
    rect.Place({0.0f, 1.0f}, {800.0f, 600.0f});
    ContentSizeChanger& sizer = content.AddComponent<ContentSizeChanger>();
    // A frame for the component to start with the 800 by 600 size in place, before the first
    // change.
    game.Step();
    sizer.ChangeVerticalSize(240.0f);
    EXPECT_EQ(rect.Size(), Vec2(800.0f, 860.0f));
    sizer.ChangeVerticalSize(100.0f);
    EXPECT_EQ(rect.Size(), Vec2(800.0f, 720.0f)) << "always from the start, never stacked";
    sizer.ChangeHorizontalSize(80.0f);
    // The axes are independent: the width becomes 800 + 80 + 20 = 900 while the height keeps the
    // 720 from the call before. SetDefaultSize then puts both back.
    EXPECT_EQ(rect.Size(), Vec2(900.0f, 720.0f));
    sizer.SetDefaultSize();
    EXPECT_EQ(rect.Size(), Vec2(800.0f, 600.0f));
}

} // namespace
} // namespace hm
