// The desktop mouse in the client's own loop through a real GL context: while a window covers
// the world, a mouse that was looking lets go of the pointer and acts as a finger on the
// window, so its cells take taps, holds and drags.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/client/client_loop.h"
#include "app/game_runtime.h"
#include "app/sim_world.h"
#include "core/scene_names.h"
#include "items/inventory_ui.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_window.h"
#include "support/temp_folder.h"
#include "ui/ui_observer.h"

namespace hm {
namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;

class ClientPointerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!window && reason.empty())
            window = test::OpenHiddenGlWindow(WIDTH, HEIGHT, reason);
    }

    void SetUp() override {
        if (!window)
            GTEST_SKIP() << "no OpenGL context in this environment (" << reason << ")";
        RuntimeOptions runtimeOptions;
        runtimeOptions.dataDir = folder.Path().string();
        runtimeOptions.memoryStore = true;
        runtime = std::make_unique<GameRuntime>(runtimeOptions);
        PrepareSimWorld(*runtime, {"Desk", WorldGeneratorType::Flat, GameMode::SurvivalMode}, 2);
        ClientOptions options;
        options.allowNoDisplay = true;
        options.visibleDistance = 2;
        std::string error;
        loop = ClientLoop::Create(*runtime, *window, options, error);
        ASSERT_TRUE(loop) << error;
    }

    void TearDown() override {
        loop.reset();
        runtime.reset();
        UIObserver::IsUIOpen = false;
    }

    static SDL_Event MouseButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    static inline RenderWindow* window = nullptr;
    static inline std::string reason;
    test::TempFolder folder;
    std::unique_ptr<GameRuntime> runtime;
    std::unique_ptr<ClientLoop> loop;
};

TEST_F(ClientPointerTest, AWindowOverTheWorldTurnsTheLookingMouseIntoAFingerOnIt) {
    Engine& engine = runtime->GetEngine();
    engine.LoadScene(WORLD_SCENE_NAME);
    InventoryUI* inventory = nullptr;
    for (int i = 0; i < 600 && inventory == nullptr; ++i) {
        loop->Frame(1.0f / 60.0f);
        if (Scene* scene = engine.ActiveScene())
            inventory = scene->FindFirstActiveComponent<InventoryUI>(true);
    }
    ASSERT_NE(inventory, nullptr) << "the world scene never came";
    // Mouse look, as a click on open ground takes it.
    loop->Desktop().SetPointerCaptured(true);
    loop->Touch().SetMouseIsFinger(false);
    loop->Frame(1.0f / 60.0f);
    ASSERT_TRUE(loop->Desktop().IsPointerCaptured()) << "nothing covers the world yet";

    inventory->Open();
    loop->Frame(1.0f / 60.0f);
    EXPECT_FALSE(loop->Desktop().IsPointerCaptured());
    // Window points, as the hidden window has them; the press lands on the window's backdrop.
    loop->HandleEvent(MouseButton(WIDTH / 2, HEIGHT / 2, true));
    loop->Frame(1.0f / 60.0f);
    EXPECT_FALSE(loop->Desktop().IsPointerCaptured()) << "a press on the window is no look";
    ASSERT_EQ(engine.Touches().touches.size(), 1u) << "the mouse is a finger";
    loop->Frame(1.0f / 60.0f);
    ASSERT_EQ(engine.Touches().touches.size(), 1u);
    EXPECT_EQ(engine.Touches().touches[0].phase, TouchPhase::Stationary)
        << "a held button is a finger that stays: a hold";
    loop->HandleEvent(MouseButton(WIDTH / 2, HEIGHT / 2, false));
    loop->Frame(1.0f / 60.0f);
}

} // namespace
} // namespace hm
