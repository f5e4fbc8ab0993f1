// The scene registries, exercised through the real scenes loaded by a real engine.
#include <algorithm>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "chests/chest_ui.h"
#include "core/game_installer.h"
#include "core/inventory_scroll_rect_installer.h"
#include "core/links_to_main_menu_windows.h"
#include "core/main_menu_installer.h"
#include "core/scene_names.h"
#include "core/world_or_menu_link.h"
#include "crafting/craft.h"
#include "crafting/fire_ui.h"
#include "crafting/right_craft_panel.h"
#include "creatures/enemy_stats_visualisator.h"
#include "items/armor_changer.h"
#include "items/inventory_ui.h"
#include "items/right_inventory_panel.h"
#include "platform/engine/engine.h"
#include "platform/ui/scroll_rect.h"
#include "player/arrow_target_handler.h"
#include "player/change_player_controller.h"
#include "player/die_window.h"
#include "player/fly_activator.h"
#include "player/hungry.h"
#include "player/player_animator_controller.h"
#include "player/player_bars_ui.h"
#include "player/player_events_handler.h"
#include "player/player_respawner.h"
#include "rewards/tnt_kit.h"
#include "rewards/tools_kit.h"
#include "scenes/game_scenes.h"
#include "scenes/main_menu_scene.h"
#include "scenes/world_scene.h"
#include "settings/settings_changer.h"
#include "shop/shop.h"
#include "shop/skin_changer.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"
#include "worlds/common_back_ground_controller.h"
#include "worlds/main_menu_window.h"
#include "worlds/survival_creative_window.h"

namespace hm {
namespace {

constexpr float FRAME = 1.0f / 30.0f;

struct LinkRow {
    std::type_index type;
    std::string name;
    std::function<const Component*()> read;
};
using LinkTable = std::vector<LinkRow>;

template <class T>
const Component* AsComponent(const Ref<T>& link) {
    return dynamic_cast<const Component*>(link.Get());
}

// Every link of an installer, read from its own list of types.
template <class Installer>
LinkTable LinksOf() {
    LinkTable table;
    Installer::Links::ForEachType([&](auto type) {
        using T = typename decltype(type)::type;
        table.push_back({typeid(T), typeid(T).name(),
                         [] { return AsComponent(Installer::template Link<T>()); }});
    });
    return table;
}

const LinkTable& WorldLinks() {
    static const LinkTable table = [] {
        LinkTable links = LinksOf<GameInstaller>();
        links.push_back(
            {typeid(ScrollRect), "InventoryScrollRectLink",
             [] { return AsComponent(InventoryScrollRectInstaller::InventoryScrollRectLink()); }});
        return links;
    }();
    return table;
}

const LinkTable& MenuLinks() {
    static const LinkTable table = LinksOf<MainMenuInstaller>();
    return table;
}

std::vector<const Component*> ReadAll(const LinkTable& table) {
    std::vector<const Component*> values;
    for (const LinkRow& row : table)
        values.push_back(row.read());
    return values;
}

// A consumer with the default order, created before the installer: it reads every link in its
// Awake and OnEnable, as the game's components do.
class LinkProbe : public Component {
public:
    explicit LinkProbe(const LinkTable& table) : _table(&table) {}
    void Awake() override { SeenInAwake = ReadAll(*_table); }
    void OnEnable() override { SeenInOnEnable = ReadAll(*_table); }

    std::vector<const Component*> SeenInAwake;
    std::vector<const Component*> SeenInOnEnable;

private:
    const LinkTable* _table;
};

class InstallersTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameScenes(engine); }

    void Load(std::string_view name) {
        engine.LoadScene(name);
        engine.Tick(FRAME);
        ASSERT_EQ(engine.ActiveScene()->Name(), name);
    }

    // Filled means: set, and pointing into the scene that is loaded now.
    void ExpectAllFilled(const LinkTable& table, std::vector<std::type_index> except = {}) {
        for (const LinkRow& row : table) {
            SCOPED_TRACE(row.name);
            const Component* link = row.read();
            if (std::find(except.begin(), except.end(), row.type) != except.end()) {
                EXPECT_EQ(link, nullptr);
                continue;
            }
            ASSERT_NE(link, nullptr);
            EXPECT_FALSE(link->IsDestroyed());
            EXPECT_EQ(&link->GetScene(), engine.ActiveScene());
        }
    }

    void ExpectAllEmpty(const LinkTable& table) {
        for (const LinkRow& row : table) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(row.read(), nullptr);
        }
    }

    LinkProbe* FindProbe() const {
        return engine.ActiveScene()->FindFirstActiveComponent<LinkProbe>();
    }

    Engine engine;
};

TEST_F(InstallersTest, WorldConsumersFindEveryLinkFilledFromTheirFirstStep) {
    engine.RegisterScene(std::string(WORLD_SCENE_NAME), [](Scene& scene) {
        scene.CreateObject("Probe").AddComponent<LinkProbe>(WorldLinks());
        BuildWorldScene(scene);
    });
    Load(WORLD_SCENE_NAME);

    ExpectAllFilled(WorldLinks());
    ExpectAllEmpty(MenuLinks());
    const LinkProbe* probe = FindProbe();
    ASSERT_NE(probe, nullptr);
    const std::vector<const Component*> links = ReadAll(WorldLinks());
    EXPECT_EQ(probe->SeenInAwake, links);
    EXPECT_EQ(probe->SeenInOnEnable, links);
}

TEST_F(InstallersTest, MenuConsumersFindEveryLinkFilledFromTheirFirstStep) {
    engine.RegisterScene(std::string(MAIN_MENU_SCENE_NAME), [](Scene& scene) {
        scene.CreateObject("Probe").AddComponent<LinkProbe>(MenuLinks());
        BuildMainMenuScene(scene);
    });
    Load(MAIN_MENU_SCENE_NAME);

    ExpectAllFilled(MenuLinks());
    ExpectAllEmpty(WorldLinks());
    const LinkProbe* probe = FindProbe();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->SeenInAwake, ReadAll(MenuLinks()));
    EXPECT_EQ(probe->SeenInOnEnable, ReadAll(MenuLinks()));

    const Ref<LinksToMainMenuWindows> windows = MainMenuInstaller::Link<LinksToMainMenuWindows>();
    const Scene& scene = *engine.ActiveScene();
    EXPECT_EQ(windows->MainMenuWindow.Get(), scene.FindFirstActiveComponent<MainMenuWindow>());
    EXPECT_EQ(windows->SurvivalCreativeWindow.Get(),
              scene.FindFirstActiveComponent<SurvivalCreativeWindow>());
    EXPECT_TRUE(windows->MainMenuWindow);
    EXPECT_TRUE(windows->SurvivalCreativeWindow);
}

TEST_F(InstallersTest, AWorldWithoutAChestWindowLeavesOnlyThatLinkEmpty) {
    engine.RegisterScene("WorldWithoutChestUI", [](Scene& scene) {
        for (const SceneSection& section : WorldSceneSections()) {
            if (section.Name != "ChestWindow")
                section.Build(scene, {});
        }
    });
    Load("WorldWithoutChestUI");

    ASSERT_EQ(engine.ActiveScene()->FindFirstActiveComponent<ChestUI>(true), nullptr);
    ExpectAllFilled(WorldLinks(), {typeid(ChestUI)});
}

TEST_F(InstallersTest, AnInactiveComponentIsNotPublished) {
    engine.RegisterScene("WorldWithHiddenShop", [](Scene& scene) {
        BuildWorldScene(scene);
        scene.FindByPath("UI/Shop")->SetActive(false);
    });
    Load("WorldWithHiddenShop");

    ExpectAllFilled(WorldLinks(), {typeid(Shop)});
}

TEST_F(InstallersTest, DestroyingTheInstallerEmptiesItsRegistryWhileTheSceneLives) {
    Load(WORLD_SCENE_NAME);
    GameInstaller* installer = engine.ActiveScene()->FindFirstActiveComponent<GameInstaller>();
    ASSERT_NE(installer, nullptr);

    engine.Destroy(*installer);
    engine.Tick(FRAME);

    // The components are all still there; only the installer's clearing can empty the links.
    ASSERT_NE(engine.ActiveScene()->FindFirstActiveComponent<DieWindow>(), nullptr);
    for (const LinkRow& row : WorldLinks()) {
        SCOPED_TRACE(row.name);
        if (row.type != typeid(ScrollRect)) {
            EXPECT_EQ(row.read(), nullptr);
        }
    }
}

TEST_F(InstallersTest, BackInTheMenuSharedComponentsFallThroughToTheMenuRegistry) {
    Load(WORLD_SCENE_NAME);
    EXPECT_EQ(
        WorldOrMenuLink(GameInstaller::Link<SkinChanger>(), MainMenuInstaller::Link<SkinChanger>()),
        GameInstaller::Link<SkinChanger>());

    Load(MAIN_MENU_SCENE_NAME);

    for (const LinkRow& row : WorldLinks()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.read(), nullptr);
    }
    const Ref<SkinChanger> menuSkins = MainMenuInstaller::Link<SkinChanger>();
    ASSERT_TRUE(menuSkins);
    EXPECT_EQ(WorldOrMenuLink(GameInstaller::Link<SkinChanger>(), menuSkins), menuSkins);
    EXPECT_EQ(WorldOrMenuLink(GameInstaller::Link<WindowInfoPopUp>(),
                              MainMenuInstaller::Link<WindowInfoPopUp>()),
              MainMenuInstaller::Link<WindowInfoPopUp>());
}

TEST_F(InstallersTest, ASecondVisitToTheWorldLinksOnlyTheNewScene) {
    Load(WORLD_SCENE_NAME);
    const Ref<DieWindow> firstDieWindow = GameInstaller::Link<DieWindow>();
    const Ref<ScrollRect> firstList = InventoryScrollRectInstaller::InventoryScrollRectLink();
    Load(MAIN_MENU_SCENE_NAME);
    Load(WORLD_SCENE_NAME);

    ExpectAllFilled(WorldLinks());
    ExpectAllEmpty(MenuLinks());
    EXPECT_TRUE(firstDieWindow.IsEmpty());
    EXPECT_TRUE(firstList.IsEmpty());
}

TEST_F(InstallersTest, TheInventoryListLinkOutlivesItsInstallerUntilTheNextWorld) {
    Load(WORLD_SCENE_NAME);
    GameObject* listObject = engine.ActiveScene()->FindByPath("UI/InventoryUI/ScrollView");
    ASSERT_NE(listObject, nullptr);
    ScrollRect* list = listObject->GetComponent<ScrollRect>();
    ASSERT_EQ(InventoryScrollRectInstaller::InventoryScrollRectLink(), list);

    engine.Destroy(*listObject->GetComponent<InventoryScrollRectInstaller>());
    engine.Tick(FRAME);
    EXPECT_EQ(InventoryScrollRectInstaller::InventoryScrollRectLink(), list);

    // Leaving the world frees the list itself: the kept link reads empty, never dangles.
    Load(MAIN_MENU_SCENE_NAME);
    EXPECT_TRUE(InventoryScrollRectInstaller::InventoryScrollRectLink().IsEmpty());

    Load(WORLD_SCENE_NAME);
    ScrollRect* next =
        engine.ActiveScene()->FindByPath("UI/InventoryUI/ScrollView")->GetComponent<ScrollRect>();
    EXPECT_EQ(InventoryScrollRectInstaller::InventoryScrollRectLink(), next);
}

// The fallback on its own, with both registries in every state.
TEST(WorldOrMenuLinkTest, PrefersTheWorldLinkAndFallsBackToTheMenuOne) {
    Engine engine;
    Scene& scene = engine.PersistentScene();
    Shop& worldShop = scene.CreateObject("WorldShop").AddComponent<Shop>();
    Shop& menuShop = scene.CreateObject("MenuShop").AddComponent<Shop>();
    GameObject& goneObject = scene.CreateObject("GoneShop");
    const Ref<Shop> gone = goneObject.AddComponent<Shop>();
    engine.DestroyImmediate(goneObject);
    struct Case {
        const char* name;
        Ref<Shop> world;
        Ref<Shop> menu;
        const Shop* expected;
    };
    const Case cases[] = {
        {"both set", worldShop, menuShop, &worldShop},
        {"world only", worldShop, {}, &worldShop},
        {"menu only", {}, menuShop, &menuShop},
        {"world target destroyed", gone, menuShop, &menuShop},
        {"neither", {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorldOrMenuLink(c.world, c.menu).Get(), c.expected);
    }
}

} // namespace
} // namespace hm
