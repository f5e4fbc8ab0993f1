// hollowmere in the browser: the page's canvas and events, its frame loop driven by the
// browser's animation frames, and the save folder kept in the page's database.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>

#include "app/client/client_figures.h"
#include "app/client/client_loop.h"
#include "app/client/client_options.h"
#include "app/game_runtime.h"
#include "app/input_script.h"
#include "app/startup.h"
#include "core/scene_names.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/web_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/render/render_window.h"
#include "platform/res/data_error.h"
#include "platform/ui/pointer_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/web/web_events.h"
#include "platform/web/web_storage.h"

namespace hm {
namespace {

// Where the save folder is mounted; the page's database keeps what is under it.
constexpr const char* SAVE_FOLDER = "/hollowmere";
constexpr std::int64_t MOUSE_FINGER = -1;

// What the page shows of a failure: the loading panel turns into the message.
// The page-side code is JavaScript; the formatter would break its operators.
// clang-format off
EM_JS(void, hm_page_fail, (const char* message), {
    if (Module.hmFail)
        Module.hmFail(UTF8ToString(message));
});
// clang-format on

class WebGame {
public:
    WebGame(ClientOptions options, std::vector<ScriptEvent> script)
        : _startup("hollowmere", ClientUsage(), 1), _options(std::move(options)),
          _script(std::move(script)) {}

    void Frame();
    std::string Dump() const { return _runtime ? _runtime->DumpState() : std::string("{}"); }
    // The middle of an active widget of the scene, in CSS pixels from the canvas's top left
    // ("x y"), or empty: where the page's test taps, as a finger would.
    std::string WidgetPoint(std::string_view path) const;
    bool IsWorldReady() const { return _loop && _loop->IsWorldReady(); }
    // The desktop's end-of-run line (frames, main-thread time by phase, draw calls), with the
    // wasm heap as the memory.
    std::string Figures() const {
        if (!_loop)
            return {};
        const double heap = static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0);
        return DescribeRun(_loop->Figures(), heap);
    }

private:
    bool Start();
    void Fail(const std::string& message);
    void HandleEvents();
    void Key(const WebEvent& e);
    Vec2 ToPixels(double x, double y) const;
    void Finger(std::int64_t id, WebEvent::Kind kind, double x, double y);

    Startup _startup;
    ClientOptions _options;
    std::vector<ScriptEvent> _script;
    std::unique_ptr<RenderWindow> _window;
    std::unique_ptr<GameRuntime> _runtime;
    std::unique_ptr<ClientLoop> _loop;
    bool _started = false;
    bool _failed = false;
    double _lastFrame = 0.0;
    std::vector<InputButton> _releaseNext; // wheel steps: one press each
};

void WebGame::Fail(const std::string& message) {
    _failed = true;
    _startup.Say(message);
    hm_page_fail(message.c_str());
    emscripten_cancel_main_loop();
}

bool WebGame::Start() {
    std::string error;
    _window = RenderWindow::Create(WindowOptions{}, error);
    if (!_window) {
        Fail(error);
        return false;
    }
    if (const std::string problem = WebStorage::Problem(); !problem.empty())
        _startup.Say(problem + "; this session's progress is not kept");
    RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = SAVE_FOLDER;
    try {
        _runtime = std::make_unique<GameRuntime>(runtimeOptions);
    } catch (const DataError& e) {
        Fail(std::string("a data file did not load: ") + e.what());
        return false;
    }
    Engine& engine = _runtime->GetEngine();
    AudioSystem::Install(engine, OpenWebAudioBackend());
    _loop = ClientLoop::Create(*_runtime, *_window, _options, error);
    if (!_loop) {
        Fail(error);
        return false;
    }
    _startup.StartWorld(*_runtime, {_options.worldName, _options.generator, _options.mode},
                        _options.worldSeed);
    Startup::QueueScript(*_runtime, std::move(_script));
    engine.LoadScene(LOADING_SCENE_NAME);
    WebEvents::Listen();
    _lastFrame = emscripten_get_now();
    return true;
}

Vec2 WebGame::ToPixels(double x, double y) const {
    const glm::ivec2 pixels = _window->DrawableSize();
    const float scale = _window->PixelScale();
    return {static_cast<float>(x) * scale,
            static_cast<float>(pixels.y) - static_cast<float>(y) * scale};
}

void WebGame::Finger(std::int64_t id, WebEvent::Kind kind, double x, double y) {
    TouchInputSource& touch = _loop->Touch();
    const Vec2 at = ToPixels(x, y);
    switch (kind) {
    case WebEvent::Kind::TouchStart:
    case WebEvent::Kind::MouseDown:
        touch.FingerDown(id, at);
        break;
    case WebEvent::Kind::TouchMove:
    case WebEvent::Kind::MouseMove:
        touch.FingerMove(id, at);
        break;
    default:
        touch.FingerUp(id, at, kind == WebEvent::Kind::TouchCancel);
        break;
    }
}

void WebGame::Key(const WebEvent& e) {
    if (e.IsRepeat)
        return;
    const bool down = e.Type == WebEvent::Kind::KeyDown;
    DesktopInput& keys = _loop->Desktop();
    using Move = DesktopInput::MoveKey;
    const std::string& c = e.Code;
    if (c == "KeyW" || c == "ArrowUp")
        keys.SetMoveKey(Move::Forward, down);
    else if (c == "KeyS" || c == "ArrowDown")
        keys.SetMoveKey(Move::Back, down);
    else if (c == "KeyA" || c == "ArrowLeft")
        keys.SetMoveKey(Move::Left, down);
    else if (c == "KeyD" || c == "ArrowRight")
        keys.SetMoveKey(Move::Right, down);
    else if (c == "Space")
        keys.SetButton(InputButton::Jump, down);
    else if (c == "ShiftLeft" || c == "ShiftRight")
        keys.SetButton(InputButton::Run, down);
    else if (c == "ControlLeft" || c == "KeyC")
        keys.SetButton(InputButton::Down, down);
    else if (c == "KeyE")
        keys.SetButton(InputButton::Inventory, down);
    else if (c == "KeyQ")
        keys.SetButton(InputButton::Throw, down);
    else if (c == "KeyF")
        keys.SetButton(InputButton::Fly, down);
    else if (c == "F5")
        keys.SetButton(InputButton::ChangeView, down);
    else if (c == "Escape")
        keys.SetButton(InputButton::Pause, down);
    else if (c == "KeyR")
        keys.SetButton(InputButton::Primary, down);
    else if (c == "KeyT")
        keys.SetButton(InputButton::Secondary, down);
    else if (down && c.size() == 6 && c.rfind("Digit", 0) == 0 && c[5] >= '1' && c[5] <= '8')
        keys.ChooseQuickSlot(c[5] - '1');
}

void WebGame::HandleEvents() {
    for (InputButton b : _releaseNext)
        _loop->Desktop().SetButton(b, false);
    _releaseNext.clear();
    for (const WebEvent& e : WebEvents::Take()) {
        switch (e.Type) {
        case WebEvent::Kind::TouchStart:
        case WebEvent::Kind::TouchMove:
        case WebEvent::Kind::TouchEnd:
        case WebEvent::Kind::TouchCancel:
            Finger(e.Id, e.Type, e.X, e.Y);
            break;
        case WebEvent::Kind::MouseDown:
        case WebEvent::Kind::MouseUp:
            if (e.Id == 0)
                Finger(MOUSE_FINGER, e.Type, e.X, e.Y);
            else if (e.Id == 2)
                _loop->Desktop().SetButton(InputButton::Secondary,
                                           e.Type == WebEvent::Kind::MouseDown);
            break;
        case WebEvent::Kind::MouseMove:
            Finger(MOUSE_FINGER, e.Type, e.X, e.Y);
            break;
        case WebEvent::Kind::Wheel: {
            // Wheel up goes back along the panel, as on the desktop.
            const InputButton b = e.Delta > 0 ? InputButton::PreviousItem : InputButton::NextItem;
            _loop->Desktop().SetButton(b, true);
            _releaseNext.push_back(b);
            break;
        }
        case WebEvent::Kind::KeyDown:
        case WebEvent::Kind::KeyUp:
            Key(e);
            break;
        case WebEvent::Kind::Focus:
            // A phone's browser tab is always focused while shown; on a desktop, losing the
            // focus only lifts what was held, or a key would stay down for good.
            if (!e.IsOn) {
                _loop->Desktop().ReleaseAll();
                _loop->Touch().CancelAll();
            }
            break;
        case WebEvent::Kind::Visible:
            _loop->SetActive(e.IsOn);
            if (!e.IsOn) {
                // The page may be frozen or closed at any moment now: the save the pause made
                // goes to the database at once.
                WebStorage::SyncNow();
            }
            break;
        }
    }
}

void WebGame::Frame() {
    if (_failed)
        return;
    if (!_started) {
        if (!WebStorage::IsReady())
            return;
        _started = true;
        if (!Start())
            return;
    }
    const double now = emscripten_get_now();
    // The engine clamps a stall; a tab brought back starts its clock again.
    const float delta = static_cast<float>(std::clamp((now - _lastFrame) / 1000.0, 0.0, 1.0));
    _lastFrame = now;
    try {
        HandleEvents();
        if (_loop->IsActive()) {
            _loop->Frame(delta);
            if (_runtime->GetEngine().IsQuitRequested())
                _loop->SetActive(false);
        }
    } catch (const DataError& e) {
        Fail(std::string("a data file did not load: ") + e.what());
        return;
    }
    WebStorage::SyncIfWritten();
}

std::string WebGame::WidgetPoint(std::string_view path) const {
    const Scene* scene = _runtime ? _runtime->GetEngine().ActiveScene() : nullptr;
    // A path from the root, or else a name, as the scripts' `ui` lines take them.
    const GameObject* widget = scene != nullptr ? scene->FindByPath(path) : nullptr;
    if (widget == nullptr && scene != nullptr)
        widget = scene->Find(path);
    const RectTransform* rect = widget != nullptr && widget->ActiveInHierarchy()
                                    ? widget->GetComponent<RectTransform>()
                                    : nullptr;
    if (rect == nullptr)
        return {};
    const Rect r = rect->ScreenRect();
    const float scale = _window->PixelScale();
    const float x = (r.x + r.width * 0.5f) / scale;
    const float y =
        (static_cast<float>(_window->DrawableSize().y) - (r.y + r.height * 0.5f)) / scale;
    return std::to_string(x) + " " + std::to_string(y);
}

WebGame* g_game = nullptr;

char* CopyForPage(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void FrameCallback() {
    g_game->Frame();
}

} // namespace
} // namespace hm

// The game state as hollowmere-sim --dump prints it, for the page's own test and for bug
// reports from a phone (the string is the page's to free).
extern "C" EMSCRIPTEN_KEEPALIVE char* hm_web_dump() {
    return hm::CopyForPage(hm::g_game != nullptr ? hm::g_game->Dump() : std::string("{}"));
}

extern "C" EMSCRIPTEN_KEEPALIVE char* hm_web_widget_point(const char* path) {
    return hm::CopyForPage(hm::g_game != nullptr ? hm::g_game->WidgetPoint(path) : std::string());
}

// 1 once the world around the player is on screen (the start's progress bar gone).
extern "C" EMSCRIPTEN_KEEPALIVE int hm_web_world_ready() {
    return hm::g_game != nullptr && hm::g_game->IsWorldReady() ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE char* hm_web_figures() {
    return hm::CopyForPage(hm::g_game != nullptr ? hm::g_game->Figures() : std::string());
}

extern "C" EMSCRIPTEN_KEEPALIVE int hm_web_synced() {
    return hm::WebStorage::CompletedSyncs();
}

int main(int argc, char** argv) {
    using namespace hm;
    // The page turns its address's query (?generator=Flat&world-seed=2) into flags.
    const Startup startup("hollowmere", ClientUsage(), 1);
    int exitCode = 0;
    auto inputs = startup.ReadInputs(argc, argv, ParseClientOptions, exitCode);
    if (!inputs) {
        hm_page_fail("the page's address has a setting the game does not know; see the console");
        return exitCode;
    }
    inputs->Flags.capturePointerInWorld = false;
    WebStorage::Mount(SAVE_FOLDER);
    static WebGame game(std::move(inputs->Flags), std::move(inputs->Script));
    g_game = &game;
    // Every animation frame; main returns to the browser here and the game lives on.
    emscripten_set_main_loop(FrameCallback, 0, 0);
    return 0;
}
