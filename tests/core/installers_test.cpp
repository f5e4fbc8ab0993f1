// The scene registries, exercised through the real scenes loaded by a real engine.
#include <algorithm>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "chests/chest_ui.h"
#include "chests/chest_window.h"
#include "core/game_installer.h"
#include "core/inventory_scroll_rect_installer.h"
#include "core/main_menu_installer.h"
#include "core/scene_names.h"
#include "core/world_or_menu_link.h"
#include "crafting/cooking_window.h"
#include "crafting/craft.h"
#include "creatures/enemy_stats_visualisator.h"
#include "platform/engine/engine.h"
#include "platform/ui/scroll_rect.h"
#include "player/change_player_controller.h"
#include "player/hungry.h"
#include "player/i_armor_visuals.h"
#include "player/player_animator_controller.h"
#include "player/player_bars_ui.h"
#include "player/player_events_handler.h"
#include "player/player_hooks.h"
#include "scenes/game_scenes.h"
#include "scenes/main_menu_scene.h"
#include "scenes/world_scene.h"
#include "settings/settings_changer.h"
#include "ui/universal_pop_up.h"
#include "ui/window_info_pop_up.h"

namespace hm {
namespace {

// Step handed to every Tick in these tests, in seconds: thirty steps make one second of game time.
constexpr float FRAME = 1.0f / 30.0f;

// One link with its static type erased, so that links of unrelated types fit in one table. The
// type picks rows out for exception lists, the name labels failures, and read fetches the link
// again on each call, so a table built once still reports what is published now.
struct LinkRow {
    std::type_index type;
    std::string name;
    std::function<const Component*()> read;
};
using LinkTable = std::vector<LinkRow>;

// An interface such as IChestWindow is not itself a Component, so the cast goes sideways through
// the object that implements both. An empty link stays null, and so does an object with no
// Component base, which the checks would then report as unfilled.
template <class T>
const Component* AsComponent(const Ref<T>& link) {
    return dynamic_cast<const Component*>(link.Get());
}

// Every link of an installer, read from its own list of types.
template <class Installer>
LinkTable LinksOf() {
    LinkTable table;
    // ForEachType hands the generic lambda a tag value for each type; the real type is recovered
    // from the tag's nested type. A type added to the installer's list therefore joins these tests
    // without an edit here, as long as it has a LINK_NAME.
    Installer::Links::ForEachType([&](auto type) {
        using T = typename decltype(type)::type;
        table.push_back({typeid(T), std::string(T::LINK_NAME),
                         [] { return AsComponent(Installer::template Link<T>()); }});
    });
    return table;
}

// Built on the first call and kept for the rest of the program. LinkProbe stores a pointer to the
// table, so it must stay a static returned by reference and not become a temporary.
const LinkTable& WorldLinks() {
    static const LinkTable table = [] {
        LinkTable links = LinksOf<GameInstaller>();
        // The inventory list is published by an installer of its own, outside GameInstaller's type
        // list, so its row is added by hand with its own reader.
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

// Keeps one entry per row in table order, with null for an empty link, so two readings of the same
// table can be compared element by element.
std::vector<const Component*> ReadAll(const LinkTable& table) {
    std::vector<const Component*> values;
    for (const LinkRow& row : table)
        values.push_back(row.read());
    return values;
}

// Implementations of the interfaces the world registry publishes, which no shipped component
// implements yet; they do nothing, since only their being found is tested here.
class QuietChestWindow : public Component, public IChestWindow {
public:
    bool IsChestOpen() const override { return false; }
    void Open(Chest& /*chest*/) override {}
};

class QuietCookingWindow : public Component, public ICookingWindow {
public:
    bool IsOpen() const override { return false; }
    void Open(FireCooking& /*fire*/) override {}
    FireCooking* ShownFire() const override { return nullptr; }
    void StartChangeSlider(float /*time*/) override {}
    void CancelChangeSlider() override {}
    void SetFireSliderValue(float /*time*/) override {}
    void OnFireSliderUpdate() override {}
    void OnFireSliderComplete() override {}
    void UpdateFireSlots() override {}
    void ClearFuelSlot() override {}
    void ChangeButtonStatusOnProcess() override {}
    void RefreshActionButton() override {}
};

class QuietDieWindow : public Component, public IDieWindow {
public:
    void Open() override {}
};

class QuietArmor : public Component, public IArmorVisuals {
public:
    Animator* GetArmorAnimator(ArmorType /*type*/) const override { return nullptr; }
    void DetachArmorObjects() override {}
    void AttachArmorObjects() override {}
    void ChangeHelmVisible(bool /*isActive*/) override {}
};

// The world links the shipped scene leaves empty: nothing in it implements their interfaces.
const std::vector<std::type_index>& UnimplementedInTheWorld() {
    static const std::vector<std::type_index> types{typeid(IArmorVisuals), typeid(IDieWindow)};
    return types;
}

// The world scene with an implementation of each interface but those left out.
void BuildWorldWithImplementations(Scene& scene, const std::vector<std::type_index>& leftOut = {}) {
    BuildWorldScene(scene);
    // True for a type that is not in leftOut. With leftOut holding only IChestWindow, the armour,
    // cooking and die windows are added and the shipped chest object is destroyed; with the
    // default empty list nothing is removed.
    const auto wanted = [&](const std::type_info& type) {
        return std::find(leftOut.begin(), leftOut.end(), std::type_index(type)) == leftOut.end();
    };
    if (wanted(typeid(IArmorVisuals)))
        scene.CreateObject("Armor").AddComponent<QuietArmor>();
    // The shipped scene has its chest window; a world without one loses it.
    if (!wanted(typeid(IChestWindow)))
        scene.GetEngine().DestroyImmediate(*scene.FindByPath("UI/ChestUI"));
    if (wanted(typeid(ICookingWindow)))
        scene.CreateObject("CookingWindow").AddComponent<QuietCookingWindow>();
    if (wanted(typeid(IDieWindow)))
        scene.CreateObject("DieWindow").AddComponent<QuietDieWindow>();
}

// A consumer with the default order, created before the installer: it reads every link in its
// Awake and OnEnable, as the game's components do.
class LinkProbe : public Component {
public:
    // Only the address is kept, so the table must outlive the probe; the static tables of
    // WorldLinks and MenuLinks do.
    explicit LinkProbe(const LinkTable& table) : _table(&table) {}
    // Awake and OnEnable take separate snapshots, so a link that was set between the two callbacks
    // would show up as a difference instead of being hidden by the later reading.
    void Awake() override { SeenInAwake = ReadAll(*_table); }
    void OnEnable() override { SeenInOnEnable = ReadAll(*_table); }

    std::vector<const Component*> SeenInAwake;
    std::vector<const Component*> SeenInOnEnable;

private:
    const LinkTable* _table;
};

// Each test gets a new engine, yet the links are read through static functions of the installers,
// so the registries do not belong to one fixture object.
class InstallersTest : public ::testing::Test {
protected:
    // The shipped scenes are registered first. A test that wants its own world or menu registers a
    // builder under the same name before Load and relies on that later registration being the one
    // used.
    void SetUp() override { RegisterGameScenes(engine); }

    // Asks for the scene and advances one step before checking that it is the active one. A failed
    // ASSERT in a helper returns from the helper only, so the calling test would still go on.
    void Load(std::string_view name) {
        engine.LoadScene(name);
        engine.Tick(FRAME);
        ASSERT_EQ(engine.ActiveScene()->Name(), name);
    }

    // Filled means: set, and pointing into the scene that is loaded now.
    void ExpectAllFilled(const LinkTable& table, std::vector<std::type_index> except = {}) {
        // Rows named in except must read null, the rest must be set. Thus each call also proves
        // that no exception is listed needlessly.
        for (const LinkRow& row : table) {
            SCOPED_TRACE(row.name);
            const Component* link = row.read();
            if (std::find(except.begin(), except.end(), row.type) != except.end()) {
                EXPECT_EQ(link, nullptr);
                continue;
            }
            // This must be an ASSERT because the next lines dereference the link. It ends the
            // helper at the first empty row, so later rows go unreported in that run.
            ASSERT_NE(link, nullptr);
            EXPECT_FALSE(link->IsDestroyed());
            // Comparing scenes catches a link that is set but still belongs to a scene loaded
            // earlier.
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
        // The probe is created ahead of everything in the world, the installer included. If
        // creation order alone decided who wakes first, its snapshots would hold nulls.
        scene.CreateObject("Probe").AddComponent<LinkProbe>(WorldLinks());
        BuildWorldWithImplementations(scene);
    });
    Load(WORLD_SCENE_NAME);

    ExpectAllFilled(WorldLinks());
    ExpectAllEmpty(MenuLinks());
    const LinkProbe* probe = FindProbe();
    ASSERT_NE(probe, nullptr);
    // ExpectAllFilled has already shown that the current links are not null, so equality with this
    // reading proves that both snapshots were complete and that no link changed afterwards.
    const std::vector<const Component*> links = ReadAll(WorldLinks());
    EXPECT_EQ(probe->SeenInAwake, links);
    EXPECT_EQ(probe->SeenInOnEnable, links);
}

TEST_F(InstallersTest, TheShippedWorldLeavesOnlyTheUnimplementedInterfacesEmpty) {
    Load(WORLD_SCENE_NAME);

    ExpectAllFilled(WorldLinks(), UnimplementedInTheWorld());
}

TEST_F(InstallersTest, MenuConsumersFindEveryLinkFilledFromTheirFirstStep) {
    engine.RegisterScene(std::string(MAIN_MENU_SCENE_NAME), [](Scene& scene) {
        // The same arrangement as in the world test: the probe comes before the menu's own
        // objects, so only the installer's earlier turn can have filled the links by the probe's
        // Awake.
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
}

TEST_F(InstallersTest, AWorldWithoutAChestWindowLeavesOnlyThatLinkEmpty) {
    engine.RegisterScene("WorldWithoutChestWindow", [](Scene& scene) {
        BuildWorldWithImplementations(scene, {typeid(IChestWindow)});
    });
    Load("WorldWithoutChestWindow");

    // Confirms the setup first: the scene really has no chest window, so the empty link checked
    // next is due to its absence and not to an installer that overlooked it.
    ASSERT_EQ(engine.ActiveScene()->FindFirstActiveComponent<IChestWindow>(true), nullptr);
    ExpectAllFilled(WorldLinks(), {typeid(IChestWindow)});
}

TEST_F(InstallersTest, AnInactiveComponentIsNotPublished) {
    engine.RegisterScene("WorldWithHiddenToast", [](Scene& scene) {
        BuildWorldWithImplementations(scene);
        // The pop-up is switched off while the scene is being built, before the first step. Its
        // component still exists, but the link must stay empty just as for a missing one.
        scene.FindByPath("UI/UniversalPopUp")->SetActive(false);
    });
    Load("WorldWithHiddenToast");

    ExpectAllFilled(WorldLinks(), {typeid(UniversalPopUp)});
}

TEST_F(InstallersTest, OfTwoImplementationsTheFirstInTheSceneIsPublished) {
    engine.RegisterScene("WorldWithTwoChestWindows", [](Scene& scene) {
        BuildWorldWithImplementations(scene);
        // The second window is created after the shipped one, so both are active candidates and
        // scene order settles the choice.
        scene.CreateObject("SecondChestWindow").AddComponent<QuietChestWindow>();
    });
    Load("WorldWithTwoChestWindows");

    const GameObject* first = engine.ActiveScene()->FindByPath("UI/ChestUI");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameInstaller::Link<IChestWindow>(), first->GetComponent<ChestUI>());
}

TEST_F(InstallersTest, DestroyingTheInstallerEmptiesItsRegistryWhileTheSceneLives) {
    engine.RegisterScene("FullWorld", [](Scene& scene) { BuildWorldWithImplementations(scene); });
    Load("FullWorld");
    // The links must be full beforehand, otherwise finding them empty at the end would prove
    // nothing about the clearing.
    ExpectAllFilled(WorldLinks());
    GameInstaller* installer = engine.ActiveScene()->FindFirstActiveComponent<GameInstaller>();
    ASSERT_NE(installer, nullptr);

    engine.Destroy(*installer);
    // The destruction is given one step to take effect before the links are read.
    engine.Tick(FRAME);

    // The components are all still there; only the installer's clearing can empty the links.
    ASSERT_NE(engine.ActiveScene()->FindFirstActiveComponent<Craft>(), nullptr);
    ASSERT_NE(engine.ActiveScene()->FindFirstActiveComponent<IChestWindow>(), nullptr);
    for (const LinkRow& row : WorldLinks()) {
        SCOPED_TRACE(row.name);
        // The scroll list row is passed over because a different installer publishes it, and that
        // one has not been destroyed.
        if (row.type != typeid(ScrollRect)) {
            EXPECT_EQ(row.read(), nullptr);
        }
    }
}

TEST_F(InstallersTest, BackInTheMenuSharedComponentsFallThroughToTheMenuRegistry) {
    Load(WORLD_SCENE_NAME);
    // With the world loaded, the fallback has to return the world's pop-up whatever the menu
    // registry offers.
    EXPECT_EQ(WorldOrMenuLink(GameInstaller::Link<UniversalPopUp>(),
                              MainMenuInstaller::Link<UniversalPopUp>()),
              GameInstaller::Link<UniversalPopUp>());

    Load(MAIN_MENU_SCENE_NAME);

    for (const LinkRow& row : WorldLinks()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.read(), nullptr);
    }
    const Ref<UniversalPopUp> menuToast = MainMenuInstaller::Link<UniversalPopUp>();
    // Without this check the comparison below could pass with two empty links, which would say
    // nothing about the fallback.
    ASSERT_TRUE(menuToast);
    EXPECT_EQ(WorldOrMenuLink(GameInstaller::Link<UniversalPopUp>(), menuToast), menuToast);
    EXPECT_EQ(WorldOrMenuLink(GameInstaller::Link<WindowInfoPopUp>(),
                              MainMenuInstaller::Link<WindowInfoPopUp>()),
              MainMenuInstaller::Link<WindowInfoPopUp>());
}

TEST_F(InstallersTest, ASecondVisitToTheWorldLinksOnlyTheNewScene) {
    Load(WORLD_SCENE_NAME);
    // These are copies of the links, held across both scene changes. At the end they must read
    // empty because their targets are gone, whatever the registries hold by then.
    const Ref<Craft> firstCraft = GameInstaller::Link<Craft>();
    const Ref<ScrollRect> firstList = InventoryScrollRectInstaller::InventoryScrollRectLink();
    Load(MAIN_MENU_SCENE_NAME);
    Load(WORLD_SCENE_NAME);

    ExpectAllFilled(WorldLinks(), UnimplementedInTheWorld());
    ExpectAllEmpty(MenuLinks());
    EXPECT_TRUE(firstCraft.IsEmpty());
    EXPECT_TRUE(firstList.IsEmpty());
}

TEST_F(InstallersTest, TheInventoryListLinkOutlivesItsInstallerUntilTheNextWorld) {
    Load(WORLD_SCENE_NAME);
    GameObject* listObject = engine.ActiveScene()->FindByPath("UI/InventoryUI/ScrollView");
    ASSERT_NE(listObject, nullptr);
    ScrollRect* list = listObject->GetComponent<ScrollRect>();
    ASSERT_EQ(InventoryScrollRectInstaller::InventoryScrollRectLink(), list);

    // Only the installer component is destroyed; the object and its ScrollRect stay alive. Unlike
    // GameInstaller, this installer leaves its link set, so the same list is still found after the
    // step.
    engine.Destroy(*listObject->GetComponent<InventoryScrollRectInstaller>());
    engine.Tick(FRAME);
    EXPECT_EQ(InventoryScrollRectInstaller::InventoryScrollRectLink(), list);

    // Leaving the world frees the list itself: the kept link reads empty, never dangles.
    Load(MAIN_MENU_SCENE_NAME);
    EXPECT_TRUE(InventoryScrollRectInstaller::InventoryScrollRectLink().IsEmpty());

    Load(WORLD_SCENE_NAME);
    // A new world replaces the emptied link with its own list, looked up here by path so that the
    // expected value does not come from the registry.
    ScrollRect* next =
        engine.ActiveScene()->FindByPath("UI/InventoryUI/ScrollView")->GetComponent<ScrollRect>();
    EXPECT_EQ(InventoryScrollRectInstaller::InventoryScrollRectLink(), next);
}

// The fallback on its own, with both registries in every state.
TEST(WorldOrMenuLinkTest, PrefersTheWorldLinkAndFallsBackToTheMenuOne) {
    Engine engine;
    // The persistent scene is enough here, since the fallback works on any pair of links and needs
    // neither an installer nor a loaded scene.
    Scene& scene = engine.PersistentScene();
    GameObject& worldTarget = scene.CreateObject("WorldTarget");
    GameObject& menuTarget = scene.CreateObject("MenuTarget");
    GameObject& goneTarget = scene.CreateObject("GoneTarget");
    // The link has to be taken before the object is destroyed: it then stands for a world link
    // that was set once and whose target has gone.
    const Ref<GameObject> gone = goneTarget;
    engine.DestroyImmediate(goneTarget);
    struct Case {
        const char* name;
        Ref<GameObject> world;
        Ref<GameObject> menu;
        const GameObject* expected;
    };
    // A destroyed world target must count the same as an unset one, so that case yields the menu
    // target. With neither set the result is an empty link, not an error.
    const Case cases[] = {
        {"both set", worldTarget, menuTarget, &worldTarget},
        {"world only", worldTarget, {}, &worldTarget},
        {"menu only", {}, menuTarget, &menuTarget},
        {"world target destroyed", gone, menuTarget, &menuTarget},
        {"neither", {}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorldOrMenuLink(c.world, c.menu).Get(), c.expected);
    }
}

} // namespace
} // namespace hm
