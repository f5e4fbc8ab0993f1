// One full window at a time: opening closes the one open before, the record survives only as
// long as its window, and UIObserver's flag follows the windows that raise it.
#include <gtest/gtest.h>

#include "game_ui_fixture.h"
#include "ui/ui_observer.h"
#include "ui/window.h"
#include "ui/window_manager.h"

namespace hm {
namespace {

using test::GameUIFixture;

// A full-screen window as most are written: the flag up when opened, down when closed.
class FullWindow : public Window {
public:
    void OpenWindow() override {
        Window::OpenWindow();
        UIObserver::IsUIOpen = true;
    }
    void CloseWindow() override {
        UIObserver::IsUIOpen = false;
        Window::CloseWindow();
    }
};

// The pause window's way: the flag comes down only when play resumes, not when another
// window (the settings) takes its place.
class PauseLikeWindow : public Window {
public:
    void OpenWindow() override {
        Window::OpenWindow();
        UIObserver::IsUIOpen = true;
    }
    void ContinueGame() {
        UIObserver::IsUIOpen = false;
        CloseWindow();
    }
};

class WindowTest : public GameUIFixture {
protected:
    template <class W>
    static W& MakeWindow(Scene& scene, const char* name) {
        GameObject& go = scene.CreateObject(name);
        scene.CreateObject("Panel", &go.GetTransform()).SetActive(false);
        return go.AddComponent<W>();
    }
    void SetUp() override {
        Load([](Scene& scene) {
            MakeWindow<FullWindow>(scene, "Inventory");
            MakeWindow<FullWindow>(scene, "Chest");
            MakeWindow<PauseLikeWindow>(scene, "Pause");
            MakeWindow<Window>(scene, "Settings");
        });
    }
    template <class W = Window>
    W& Get(const char* name) {
        return *Find(name).GetComponent<W>();
    }
};

TEST_F(WindowTest, OpeningASecondWindowClosesTheFirst) {
    Window& inventory = Get("Inventory");
    Window& chest = Get("Chest");
    inventory.OpenWindow();
    EXPECT_TRUE(inventory.IsWindowShown());
    EXPECT_EQ(WindowManager::LastOpenWindow(), &inventory);
    EXPECT_TRUE(UIObserver::IsUIOpen);

    chest.OpenWindow();
    EXPECT_FALSE(inventory.IsWindowShown());
    EXPECT_TRUE(chest.IsWindowShown());
    EXPECT_EQ(WindowManager::LastOpenWindow(), &chest);
    EXPECT_TRUE(UIObserver::IsUIOpen) << "the window that opens writes the flag last";

    // Opening the open window again changes nothing.
    chest.OpenWindow();
    EXPECT_TRUE(chest.IsWindowShown());
    EXPECT_EQ(WindowManager::LastOpenWindow(), &chest);

    chest.CloseWindow();
    EXPECT_EQ(WindowManager::LastOpenWindow(), nullptr);
    EXPECT_FALSE(UIObserver::IsUIOpen);
    // Closing a window that is not the recorded one leaves the record alone.
    inventory.OpenWindow();
    chest.CloseWindow();
    EXPECT_EQ(WindowManager::LastOpenWindow(), &inventory);
}

TEST_F(WindowTest, SettingsOverThePauseWindowKeepTheGamePaused) {
    PauseLikeWindow& pause = Get<PauseLikeWindow>("Pause");
    Window& settings = Get("Settings");
    pause.OpenWindow();
    settings.OpenWindow();
    EXPECT_FALSE(pause.IsWindowShown());
    EXPECT_TRUE(settings.IsWindowShown());
    EXPECT_TRUE(UIObserver::IsUIOpen);

    pause.OpenWindow(); // the settings window's back button
    EXPECT_FALSE(settings.IsWindowShown());
    EXPECT_TRUE(UIObserver::IsUIOpen);
    pause.ContinueGame();
    EXPECT_FALSE(pause.IsWindowShown());
    EXPECT_FALSE(UIObserver::IsUIOpen);
    EXPECT_EQ(WindowManager::LastOpenWindow(), nullptr);
}

TEST_F(WindowTest, ClearingTheRecordClosesNothing) {
    Window& inventory = Get("Inventory");
    Window& settings = Get("Settings");
    inventory.OpenWindow();
    WindowManager::ClearLastOpenWindow();
    EXPECT_TRUE(inventory.IsWindowShown());
    settings.OpenWindow();
    EXPECT_TRUE(inventory.IsWindowShown()) << "forgotten, so not closed";
    EXPECT_EQ(WindowManager::LastOpenWindow(), &settings);
}

TEST_F(WindowTest, AWindowGoneWithItsSceneIsForgotten) {
    Get("Inventory").OpenWindow();
    Load(
        [](Scene& scene) {
            GameObject& go = scene.CreateObject("Next");
            scene.CreateObject("Panel", &go.GetTransform());
            go.AddComponent<FullWindow>();
        },
        "Next");
    EXPECT_EQ(WindowManager::LastOpenWindow(), nullptr);
    Window& next = Get("Next");
    next.OpenWindow(); // must not reach the destroyed inventory
    EXPECT_EQ(WindowManager::LastOpenWindow(), &next);
}

TEST_F(WindowTest, AWindowWithoutAPanelStillTakesPartInTheRecord) {
    GameObject& bare = engine.ActiveScene()->CreateObject("Bare");
    Window& window = bare.AddComponent<Window>();
    Get("Inventory").OpenWindow();
    window.OpenWindow(); // before its start, without a first child
    EXPECT_FALSE(window.IsWindowShown());
    EXPECT_FALSE(Get("Inventory").IsWindowShown());
    EXPECT_EQ(WindowManager::LastOpenWindow(), &window);
}

} // namespace
} // namespace hm
