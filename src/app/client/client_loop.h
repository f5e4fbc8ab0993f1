// ClientLoop: the windowed game's frame: device events into the input state, the engine's tick
// (fixed steps inside, clamped after a stall), the world's chunks onto the GPU, then the world,
// the interface canvases, the crosshair and the debug overlay, and the frame shown.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/client/avatar_painter.h"
#include "app/client/client_figures.h"
#include "app/client/client_options.h"
#include "app/client/debug_overlay.h"
#include "app/client/desktop_input.h"
#include "app/client/frame_profile.h"
#include "app/client/free_fly_camera.h"
#include "app/client/streaming_budget.h"
#include "app/client/touch_input.h"
#include "app/client/world_effects.h"
#include "app/client/world_presenter.h"
#include "app/client/world_source.h"
#include "platform/engine/event.h"
#include "platform/render/bitmap.h"
#include "platform/render/canvas_drawer.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/model_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_stats.h"
#include "platform/render/ui_batch_renderer.h"
#include "platform/render/ui_draw_list.h"
#include "platform/render/voxel_chunk_renderer.h"
#include "platform/render/world_view.h"

union SDL_Event;

namespace hm {

class GameRuntime;
class RenderWindow;
class VoxelWorld;

// The fog that lets a world drawn `chunks` chunks around the viewer be seen to its edge: the
// player's draw level with that many chunks, else 15 units a chunk, never nearer than the
// lowest level's.
float FogForDistance(int chunks);

class ClientLoop {
public:
    // Needs the window's context current. Null and one line when the GPU side does not load.
    static std::unique_ptr<ClientLoop> Create(GameRuntime& runtime, RenderWindow& window,
                                              const ClientOptions& options, std::string& error);
    ~ClientLoop();
    ClientLoop(const ClientLoop&) = delete;
    ClientLoop& operator=(const ClientLoop&) = delete;

    // Plays until the window closes, the game or a script quits, or --quit-after runs out,
    // then raises the focus-lost and pause notifications (the game saves). Returns the process
    // exit code.
    int Run();

    // One frame of `realDeltaTime` seconds, drawn but not presented; events are the caller's.
    void Frame(float realDeltaTime);
    void HandleEvent(const SDL_Event& event);
    // Focus and visibility as one switch: off raises the focus-lost and pause notifications
    // (the game saves) and stops the frame until it is on again. Platforms without SDL events
    // (the browser) call it themselves.
    void SetActive(bool active);
    bool IsActive() const { return _isActive; }
    // The devices, for a platform that feeds them its own events.
    DesktopInput& Desktop() { return _desktop; }
    TouchInputSource& Touch() { return _touch; }
    // The last frame as drawn (call after Frame, before anything else draws).
    Bitmap Capture() const;

    // What is shown and from where, for tests and the overlay.
    WorldSource* Source() const { return _source.get(); }
    FreeFlyCamera& Viewer() { return _viewer; }
    const WorldPresenter& Presenter() const { return *_presenter; }
    const WorldEffects& Effects() const { return *_effects; }
    const ModelRenderer& Models() const { return *_models; }
    bool IsWorldReady() const { return _isWorldReady; }
    const ClientFigures& Figures() const { return _figures; }
    // What the last frame handed to GL, and where its main-thread time went.
    const RenderStats& FrameStats() const { return _renderStats; }
    const FrameProfile& Profile() const { return _profile; }
    VoxelChunkRenderer& ChunkRenderer() { return *_chunks; }
    // The world's distance in chunks, the one value the streamer and the renderer both read.
    int VisibleDistance() const;

private:
    ClientLoop(GameRuntime& runtime, RenderWindow& window, const ClientOptions& options);

    void ApplyDevices();
    int PlayFrames();
    void UpdateWorld(float deltaTime);
    void WatchWorldLoads();
    // What --visible-distance asks of a world: its distance, and a fog that reaches it.
    void ApplyDistanceOption(VoxelWorld& world) const;
    void EnterWorld();
    void LeaveWorld();
    void Draw();
    void DrawInterface(glm::ivec2 size);
    void Command(ClientCommand command);
    bool IsInWorldScene() const;
    bool IsSceneCrosshairShown() const;
    void PlaceAimMarker(const Camera& camera, Vec2 screen);

    GameRuntime& _runtime;
    RenderWindow& _window;
    ClientOptions _options;

    std::unique_ptr<RenderAssets> _assets;
    std::unique_ptr<FrameRenderer> _frame;
    std::unique_ptr<VoxelChunkRenderer> _chunks;
    std::unique_ptr<ModelRenderer> _models;
    std::unique_ptr<WorldEffects> _effects; // refers into _models: destroyed before it
    AvatarPainter _avatars;
    std::unique_ptr<UiBatchRenderer> _batch;
    std::unique_ptr<CanvasDrawer> _canvasDrawer;
    UiDrawList _list;
    SkySettings _sky;

    // Meshing (and the stand-in world) on the game's shared workers, cancelled as one.
    WorkerPool::Group _pool;
    std::unique_ptr<WorldPresenter> _presenter;
    std::unique_ptr<WorldSource> _source;
    FreeFlyCamera _viewer;

    DesktopInput _desktop;
    TouchInputSource _touch;
    DebugOverlay _overlay;

    bool _hasFocus = true;
    bool _isMinimized = false;
    // Set by this frame's events: a finger (true) or a key or the captured mouse (false); the
    // HUD shows its touch controls after a finger.
    std::optional<bool> _lastInputTouch;
    bool _isActive = true;
    bool _wasListenerPaused = false;
    bool _isWorldReady = false;
    bool _quit = false;
    std::chrono::steady_clock::time_point _worldEntered;
    // When the world scene was built: its start is timed from there, before its first fill.
    std::optional<std::chrono::steady_clock::time_point> _worldLoaded;
    Subscription _sceneLoaded;
    StreamingBudget _streaming;
    ClientFigures _figures;
    FrameProfile _profile;
    RenderStats _renderStats;
};

} // namespace hm
