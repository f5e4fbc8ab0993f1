// The client's frame and its reactions to the window.
#include "app/client/client_loop.h"

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include "app/client/player_view.h"
#include "app/client/screenshot.h"
#include "app/client/world_hud.h"
#include "app/game_runtime.h"
#include "core/scene_names.h"
#include "items/quick_slot_keys.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/render_target.h"
#include "platform/render/render_window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/voxel/catalogue/voxel_catalogue.h"
#include "platform/voxel/world/chunk_streamer.h"
#include "platform/voxel/world/voxel_world.h"
#include "platform/voxel/world/voxel_world_runtime.h"
#include "scenes/player_views_section.h"
#include "settings/settings_changer.h"
#include "ui/ui_observer.h"

namespace hm {

namespace {

using WallClock = std::chrono::steady_clock;

// Before a world exists (menus): the sky behind them.
constexpr int DEFAULT_VISIBLE_DISTANCE = 4;
constexpr float DEFAULT_FOG_DISTANCE = 65.0f;

// The fog thickens over the last two fifths of its distance.
constexpr float FOG_START_FRACTION = 0.6f;

double Seconds(WallClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

float FogForDistance(int chunks) {
    for (const SettingsChanger::DrawRangeLevel& level : SettingsChanger::DRAW_RANGE_BY_TYPE) {
        if (level.VisualChunkCount == chunks)
            return level.FogDistance;
    }
    return std::max(SettingsChanger::DRAW_RANGE_BY_TYPE.front().FogDistance,
                    15.0f * static_cast<float>(chunks));
}

ClientLoop::ClientLoop(GameRuntime& runtime, RenderWindow& window, const ClientOptions& options)
    : _runtime(runtime), _window(window), _options(options), _pool(runtime.Workers()) {}

// The hook set in Create holds a raw pointer to this loop, so it is cleared first. Queued jobs are
// then dropped and running ones waited for before any member is destroyed: _pool is declared
// before _presenter and _source, so on its own it would stop its threads only after both were
// gone.
ClientLoop::~ClientLoop() {
    _runtime.SetDeviceInput({});
    _source.reset();
    _pool.CancelAndWait();
}

std::unique_ptr<ClientLoop> ClientLoop::Create(GameRuntime& runtime, RenderWindow& window,
                                               const ClientOptions& options, std::string& error) {
    std::unique_ptr<ClientLoop> loop(new ClientLoop(runtime, window, options));
    loop->WatchWorldLoads();
    window.MakeCurrent();
    loop->_assets = RenderAssets::Load(runtime.GetResources(), error);
    if (!loop->_assets)
        return nullptr;
    loop->_frame = FrameRenderer::Create(window.Dialect(), error);
    if (!loop->_frame)
        return nullptr;
    loop->_chunks = VoxelChunkRenderer::Create(window.Dialect(), error);
    if (!loop->_chunks)
        return nullptr;
    loop->_batch = UiBatchRenderer::Create(window.Dialect(), error);
    if (!loop->_batch)
        return nullptr;
    loop->_canvasDrawer =
        std::make_unique<CanvasDrawer>(loop->_assets->Manifest(), loop->_assets->Font());
    const AssetManifest& manifest = loop->_assets->Manifest();
    loop->_list.SetAtlas(manifest.AtlasWidth, manifest.AtlasHeight, loop->_assets->White());

    const std::shared_ptr<const VoxelCatalogue> catalogue =
        VoxelCatalogue::Load(runtime.GetResources());
    auto kinds =
        std::make_shared<MeshKindTable>(MeshKindTable::FromCatalogue(*catalogue, manifest));
    for (const std::string& face : kinds->MissingFaces())
        Log::Warning("no texture '" + face + "' in the generated faces; drawn with the first one");
    loop->_presenter = std::make_unique<WorldPresenter>(loop->_pool, *loop->_chunks, kinds);
    loop->_models = ModelRenderer::Create(window.Dialect(), *loop->_assets, runtime.GetResources(),
                                          kinds, error);
    if (!loop->_models)
        return nullptr;
    std::vector<std::string> rigProblems;
    RigLibrary rigs = RigLibrary::Load(runtime.GetResources(), rigProblems);
    for (const std::string& problem : rigProblems)
        Log::Error(problem + "; its models are not drawn");
    loop->_effects =
        std::make_unique<WorldEffects>(loop->_models->Scene(), loop->_models->Particles(),
                                       loop->_models->Looks(), std::move(rigs));
    loop->_frame->SetWorldPasses({loop->_models.get()});
    loop->_frame->SetStats(&loop->_renderStats);
    loop->_chunks->SetStats(&loop->_renderStats);
    loop->_batch->SetStats(&loop->_renderStats);
    loop->_models->SetStats(&loop->_renderStats);

    ClientLoop* self = loop.get();
    loop->_desktop.SetQuickSlotHook([self](int slot) {
        const VoxelWorld* world = self->_source ? self->_source->World() : nullptr;
        const GameObject* player = world != nullptr ? world->PlayerObject.Get() : nullptr;
        if (QuickSlotKeys* keys =
                player != nullptr ? player->GetComponent<QuickSlotKeys>() : nullptr)
            keys->Choose(slot);
    });
    runtime.SetDeviceInput([self] { self->ApplyDevices(); });
    loop->_touch.SetScreen(window.DrawableSize(), window.WindowSize());
    Engine& engine = runtime.GetEngine();
    engine.Touches().screenSize = Vec2(window.DrawableSize());
    engine.Touches().safeArea = {0.0f, 0.0f, engine.Touches().screenSize.x,
                                 engine.Touches().screenSize.y};
    loop->_overlay.Figures().Renderer = window.Description();
    return loop;
}

void ClientLoop::ApplyDevices() {
    Engine& engine = _runtime.GetEngine();
    // A window over the world (the E key opens the inventory while the mouse looks) wants the
    // mouse as a finger on its cells, to tap, hold and drag; a click on open ground once the
    // window is gone takes the pointer for looking again.
    if (UIObserver::IsUIOpen && _desktop.IsPointerCaptured()) {
        _desktop.SetPointerCaptured(false);
        _touch.SetMouseIsFinger(true);
    }
    _touch.SetScreen(_window.DrawableSize(), _window.WindowSize());
    _desktop.Apply(engine.Input(), static_cast<float>(engine.GetTime().time));
    _touch.Apply(engine.Touches(), engine.Input());
    // A mouse-look player aims where the crosshair is: the middle of the screen.
    if (_desktop.IsPointerCaptured())
        engine.Input().screenPosition = Vec3(Vec2(_window.DrawableSize()) * 0.5f, 0.0f);
    engine.Input().focused = _isActive;
    if (_lastInputTouch) {
        engine.Touches().isLastInputTouch = *_lastInputTouch;
        _lastInputTouch.reset();
    }
}

void ClientLoop::PlaceAimMarker(const Camera& camera, Vec2 screen) {
    // The third-person controller keeps its mark at the aimed point in the world; the canvas
    // lays it out in screen space, so it is moved to where that point shows.
    const Scene* scene = _runtime.GetEngine().ActiveScene();
    GameObject* mark = scene != nullptr ? scene->FindByPath(CROSSHAIR_TPS_PATH) : nullptr;
    if (mark == nullptr || !mark->ActiveInHierarchy())
        return;
    RectTransform* rect = mark->GetComponent<RectTransform>();
    const auto at = camera.ToScreen(mark->GetTransform().Position(), screen);
    if (rect != nullptr && at)
        rect->SetPosition(*at);
}

bool ClientLoop::IsSceneCrosshairShown() const {
    const Scene* scene = _runtime.GetEngine().ActiveScene();
    if (scene == nullptr)
        return false;
    for (const std::string_view path : {CROSSHAIR_PATH, CROSSHAIR_TPS_PATH})
        if (const GameObject* crosshair = scene->FindByPath(path);
            crosshair != nullptr && crosshair->ActiveInHierarchy())
            return true;
    return false;
}

bool ClientLoop::IsInWorldScene() const {
    const Scene* scene = _runtime.GetEngine().ActiveScene();
    return scene != nullptr && scene->Name() == WORLD_SCENE_NAME;
}

void ClientLoop::Command(ClientCommand command) {
    switch (command) {
    case ClientCommand::ToggleDebugOverlay:
        _overlay.IsVisible = !_overlay.IsVisible;
        break;
    case ClientCommand::ToggleFullscreen:
        _window.ToggleFullscreen();
        break;
    case ClientCommand::ReleasePointer:
        _desktop.SetPointerCaptured(false);
        _touch.SetMouseIsFinger(true);
        break;
    case ClientCommand::None:
        break;
    }
}

#ifndef __EMSCRIPTEN__
void ClientLoop::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
        _lastInputTouch = true;
        break;
    case SDL_KEYDOWN:
        _lastInputTouch = false;
        break;
    case SDL_MOUSEMOTION:
        if (_desktop.IsPointerCaptured() && event.motion.which != SDL_TOUCH_MOUSEID)
            _lastInputTouch = false;
        break;
    default:
        break;
    }
    switch (event.type) {
    case SDL_QUIT:
        _quit = true;
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            _hasFocus = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            _hasFocus = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            _isMinimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            _isMinimized = false;
            break;
        default:
            break;
        }
        SetActive(_hasFocus && !_isMinimized);
        return;
    case SDL_MOUSEBUTTONDOWN:
        // In the world a click on open ground takes the pointer for mouse look; a click on the
        // interface stays a finger on it.
        if (IsInWorldScene() && !_desktop.IsPointerCaptured() &&
            event.button.which != SDL_TOUCH_MOUSEID) {
            PointerDispatcher* pointers = _runtime.GetEngine().System<PointerDispatcher>();
            const Vec2 at{static_cast<float>(event.button.x) * _window.PixelScale(),
                          static_cast<float>(_window.DrawableSize().y) -
                              static_cast<float>(event.button.y) * _window.PixelScale()};
            if (pointers == nullptr || !pointers->IsPointerOverUI(at)) {
                _desktop.SetPointerCaptured(true);
                _touch.SetMouseIsFinger(false);
                return;
            }
        }
        break;
    default:
        break;
    }
    Command(_desktop.HandleEvent(event));
    _touch.HandleEvent(event);
}

#endif

void ClientLoop::SetActive(bool active) {
    // Losing focus and being minimized often come as two events. Without this return the second
    // would store the loop's own pause in _wasListenerPaused, and the sound would stay paused
    // after the window came back.
    if (active == _isActive)
        return;
    _isActive = active;
    Engine& engine = _runtime.GetEngine();
    AudioSystem& audio = AudioSystem::Of(engine);
    if (!active) {
        _desktop.SetPointerCaptured(false);
        _touch.SetMouseIsFinger(true);
        _desktop.ReleaseAll();
        _touch.CancelAll();
        engine.SetApplicationFocus(false);
        engine.SetApplicationPause(true);
        // One frame without time, so the game sees its buttons go up and the mixer hears the
        // pause before the loop stops ticking.
        _wasListenerPaused = audio.IsListenerPaused();
        audio.SetListenerPaused(true);
        engine.Tick(0.0f);
    } else {
        // Puts back the state saved on the way out, so a game that had paused the listener itself
        // finds it still paused.
        audio.SetListenerPaused(_wasListenerPaused);
        engine.SetApplicationPause(false);
        engine.SetApplicationFocus(true);
    }
}

void ClientLoop::WatchWorldLoads() {
    // The world generates its start when it first updates, right after its scene is built: told
    // the distance here, it makes the whole visible area at once on every worker instead of
    // growing it through the streamer's per-frame budget after the player is in.
    _sceneLoaded = Subscription(_runtime.GetEngine().OnSceneLoaded, [this](Scene& scene) {
        VoxelWorld* world = VoxelWorld::Of(&scene);
        if (world == nullptr)
            return;
        ApplyDistanceOption(*world);
        _worldLoaded = WallClock::now();
    });
}

void ClientLoop::EnterWorld() {
    _worldEntered = _worldLoaded.value_or(WallClock::now());
    _worldLoaded.reset();
    _isWorldReady = false;
    _source = std::make_unique<WorldSource>(_runtime.GetEngine());
    if (VoxelWorld* world = _source->World())
        ApplyDistanceOption(*world);
    _viewer.Position = _source->StartPosition();
    _viewer.Yaw = 45.0f;
    _viewer.Pitch = 20.0f;
    if (!_options.allowNoDisplay && _options.capturePointerInWorld) {
        _desktop.SetPointerCaptured(true);
        _touch.SetMouseIsFinger(false);
        _lastInputTouch = false;
    }
}

void ClientLoop::ApplyDistanceOption(VoxelWorld& world) const {
    if (!_options.visibleDistance)
        return;
    const int distance = *_options.visibleDistance;
    world.VisibleDistance = distance;
    // The renderer culls every chunk past the end of the fog, so the fog has to reach as far as
    // the distance asked for, as the player's draw levels pair them; otherwise a run at 8 would
    // draw what a run at 4 draws.
    world.FogDistance = FogForDistance(distance);
}

int ClientLoop::VisibleDistance() const {
    const VoxelWorld* world = _source ? _source->World() : nullptr;
    if (world == nullptr)
        return _options.visibleDistance.value_or(DEFAULT_VISIBLE_DISTANCE);
    return std::clamp(world->VisibleDistance, ChunkStreamer::MIN_VISIBLE_DISTANCE,
                      ChunkStreamer::MAX_VISIBLE_DISTANCE);
}

// The presenter lets go of its state while the source still exists, and the pool is drained last
// so that no job of this world runs on into the next one. The empty _source lets UpdateWorld enter
// again later.
void ClientLoop::LeaveWorld() {
    _presenter->Reset();
    _source.reset();
    _pool.CancelAndWait();
    _desktop.SetPointerCaptured(false);
    _touch.SetMouseIsFinger(true);
    _isWorldReady = false;
}

void ClientLoop::UpdateWorld(float deltaTime) {
    const bool inWorld = IsInWorldScene();
    if (inWorld && !_source)
        EnterWorld();
    else if (!inWorld && _source)
        LeaveWorld();
    if (!_source)
        return;

    const InputState& input = _runtime.GetEngine().Input();
    VoxelWorld* world = _source->World();
    // The engine's tick has moved the player already: its camera is this frame's view.
    if (world == nullptr || !TakePlayerView(*world, _viewer))
        _viewer.Update(input, deltaTime);

    const int distance = VisibleDistance();
    _source->Follow(_viewer.Position);
    // Until the start area is meshed the player waits anyway: spend more of the frame on it.
    const PresenterBudget budget =
        _isWorldReady ? PresenterBudget{} : PresenterBudget{384, 512, 40.0};
    _presenter->Present(world, _viewer.Position, distance, budget);
    if (!_isWorldReady) {
        const auto r = _presenter->ReadinessAround(_viewer.Position, distance);
        if (r.Needed > 0 && r.Ready == r.Needed) {
            _isWorldReady = true;
            _figures.WorldStartSeconds = Seconds(WallClock::now() - _worldEntered);
        }
    }
}

void ClientLoop::Frame(float realDeltaTime) {
    _renderStats.Reset();
    _profile.BeginFrame();
    Engine& engine = _runtime.GetEngine();
    engine.Tick(realDeltaTime);
    _profile.Lap(ClientPhase::Tick);
    UpdateWorld(engine.GetTime().unscaledDeltaTime);
    _profile.Lap(ClientPhase::World);
    Draw();
    _profile.EndFrame();
    const double mainThread = TotalOf(_profile.Last()).WallMilliseconds;
    ++_figures.Frames;
    _figures.CpuMillisecondsTotal += mainThread;
    if (_source)
        _figures.AddWorldFrame(_profile.Last(), _renderStats);
    // Never in the headless runner, nor with --fixed-dt: a budget read off the clock would make
    // two runs of one script differ (the frame a chunk joins decides what stands where).
    VoxelWorld* world = _source ? _source->World() : nullptr;
    if (world && world->Runtime() && !_options.fixedDt)
        world->Runtime()->IntegrationBudget = _streaming.Next(mainThread);
    _overlay.AddFrame(static_cast<double>(realDeltaTime) * 1000.0, mainThread);
    _overlay.Figures().Render = _renderStats;
    _overlay.Figures().Phases = _profile.Recent();
}

void ClientLoop::Draw() {
    const glm::ivec2 size = _window.DrawableSize();
    RenderTarget::BindScreen(size.x, size.y);
    VoxelWorld* world = _source ? _source->World() : nullptr;
    // The fog is the world's (the player's draw range); the view reaches past the last chunk
    // row drawn even when the fog ends nearer.
    const float fog = world != nullptr ? world->FogDistance : DEFAULT_FOG_DISTANCE;
    _sky.FogEnd = fog;
    _sky.FogStart = fog * FOG_START_FRACTION;
    const float far = std::max(fog, static_cast<float>((VisibleDistance() + 1) * CHUNK_SIZE));
    Engine& engine = _runtime.GetEngine();
    _effects->Gather(world != nullptr ? engine.ActiveScene() : nullptr, world,
                     engine.GetTime().deltaTime);
    if (world != nullptr) {
        _frame->SetChunkRenderer(_chunks.get());
        Camera camera = _viewer.ViewCamera(world->GetOriginPivot(), far + 32.0f);
        _frame->DrawWorld(camera, _sky, _assets->Faces(), size);
        camera.Aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
        PlaceAimMarker(camera, Vec2(size));
    } else {
        // Menus stand in front of an empty sky.
        Camera camera;
        camera.Pitch = -10.0f;
        _frame->SetChunkRenderer(nullptr);
        _frame->DrawWorld(camera, _sky, _assets->Faces(), size);
    }
    // The avatar view's picture is part of this frame's interface: drawn before it.
    _avatars.Paint(engine.ActiveScene(), *_effects, *_models, _assets->Faces(), size.x, size.y);
    _profile.Lap(ClientPhase::DrawWorld);
    DrawInterface(size);
}

void ClientLoop::DrawInterface(glm::ivec2 size) {
    std::vector<Canvas*> canvases;
    Canvas::CollectRootCanvases(_runtime.GetEngine(), canvases);
    for (Canvas* canvas : canvases) {
        _canvasDrawer->Build(*canvas, _list);
        _profile.Lap(ClientPhase::BuildInterface);
        if (!_list.IsEmpty())
            _batch->Draw(_list, _assets->Atlas(), _assets->FontTexture(), size);
        _profile.Lap(ClientPhase::DrawInterface);
    }

    _list.Clear();
    // The interface is laid out for about 1080 pixels of height; the client's own pieces follow.
    const float scale = std::max(0.5f, static_cast<float>(size.y) / 1080.0f);
    const Vec2 screen(size);
    if (_source) {
        // The scene's own crosshair, when it shows one, is drawn with its canvas, under the
        // windows that come after it. This one is drawn after every canvas, so it must stay away
        // while a window covers the world, or it would sit on top of the window's cells.
        if (!IsSceneCrosshairShown() && !UIObserver::IsUIOpen)
            WorldHud::DrawCrosshair(_list, *_assets, screen, scale);
        if (!_isWorldReady) {
            const auto r = _presenter->ReadinessAround(_viewer.Position, VisibleDistance());
            WorldHud::DrawStartProgress(_list, *_assets, screen, scale, r.Ready, r.Needed);
        }
    }
    if (_overlay.IsVisible) {
        DebugFigures& f = _overlay.Figures();
        f.Position = _viewer.Position;
        f.Yaw = _viewer.Yaw;
        f.Pitch = _viewer.Pitch;
        VoxelWorld* world = _source ? _source->World() : nullptr;
        f.ChunksLoaded = world ? static_cast<int>(world->ChunkCount()) : 0;
        f.ChunksResident = _presenter->Stats().Resident;
        f.ChunksMeshing = _presenter->Stats().InFlight;
        f.VisibleDistance = VisibleDistance();
        const Scene* scene = _runtime.GetEngine().ActiveScene();
        f.Scene = scene ? scene->Name() : "-";
        _overlay.Draw(_list, _assets->Font(), scale);
    }
    _profile.Lap(ClientPhase::BuildInterface);
    if (!_list.IsEmpty())
        _batch->Draw(_list, _assets->Atlas(), _assets->FontTexture(), size);
    _profile.Lap(ClientPhase::DrawInterface);
}

Bitmap ClientLoop::Capture() const {
    return ReadFramebuffer(_window.DrawableSize());
}

#ifndef __EMSCRIPTEN__
int ClientLoop::Run() {
    const int code = PlayFrames();
    // However the run ends (the window closed, --quit-after, a script's quit, a failed
    // screenshot) it ends as going to the background does on a phone: the game hears the focus
    // and pause notifications, so the world and the inventory are saved as the player left them.
    SetActive(false);
    // The save that going to the background made is the last one of the run: when it failed the
    // player's latest play is lost, and the run must not look like a clean exit.
    if (const VoxelWorld* world = VoxelWorld::Of(_runtime.GetEngine().ActiveScene());
        world != nullptr && world->Runtime() != nullptr && !world->Runtime()->LastSave().IsOk()) {
        std::fprintf(stderr, "hollowmere: the world was not saved: %s\n",
                     world->Runtime()->LastSave().File.Problem.Detail.c_str());
        return code == 0 ? 1 : code;
    }
    return code;
}

int ClientLoop::PlayFrames() {
    Engine& engine = _runtime.GetEngine();
    InputScriptPlayer& script = _runtime.Script();
    std::vector<bool> shotTaken(_options.screenshots.size(), false);
    auto last = WallClock::now();
    float delta = _options.fixedDt ? static_cast<float>(*_options.fixedDt) : 1.0f / 60.0f;
    const auto fixedStep = std::chrono::duration_cast<WallClock::duration>(
        std::chrono::duration<double>(_options.fixedDt.value_or(0.0)));
    while (!_quit && !engine.IsQuitRequested() && !script.IsQuitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            HandleEvent(event);
        if (_quit)
            break;
        if (!_isActive) {
            // Nothing is drawn or heard until the window is back; the clock restarts then, so
            // the pause is not one long frame.
            SDL_WaitEventTimeout(nullptr, 100);
            last = WallClock::now();
            continue;
        }
        Frame(delta);
        const double now = engine.GetTime().unscaledTime;
        for (std::size_t k = 0; k < shotTaken.size(); ++k) {
            const ClientScreenshot& shot = _options.screenshots[k];
            if (shotTaken[k] || now < shot.at)
                continue;
            std::string error;
            if (!SaveScreenshot(_window.DrawableSize(), shot.path, error)) {
                std::fprintf(stderr, "hollowmere: %s\n", error.c_str());
                return 1;
            }
            std::fprintf(stderr, "hollowmere: screenshot written to %s at %.2f s\n",
                         shot.path.c_str(), now);
            shotTaken[k] = true;
        }
        _window.Present();
        if (_options.quitAfter && now >= *_options.quitAfter)
            break;
        // A fixed step never runs ahead of the wall clock, so what the game hands to threads
        // (meshing, streaming) has at least the game's time to finish, as it would in play.
        if (_options.fixedDt)
            std::this_thread::sleep_until(last + fixedStep);
        const auto next = WallClock::now();
        if (!_options.fixedDt)
            delta = static_cast<float>(Seconds(next - last));
        last = next;
    }
    for (std::size_t k = 0; k < shotTaken.size(); ++k) {
        if (!shotTaken[k]) {
            std::fprintf(stderr,
                         "hollowmere: the run ended before the screenshot time of %s (%.2f s)\n",
                         _options.screenshots[k].path.c_str(), _options.screenshots[k].at);
            return 1;
        }
    }
    return 0;
}
#endif

} // namespace hm
