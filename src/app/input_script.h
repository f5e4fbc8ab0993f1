// Timed input for headless and scripted runs: a bug report or a test scenario is a script.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input_state.h"

namespace hm {

class Engine;

enum class ScriptAction {
    Press,   // button down
    Release, // button up
    Axes,    // horizontal, vertical
    Look,    // look deltas for one frame
    Touch,   // a finger's phase and position
    Ui,      // press a widget by name or path
    Focus,   // application focus true/false
    Pause,   // application pause true/false
    Scene,   // load a scene by name
    TimeScale,
    Quit,
    Ads,    // the local ads' readiness or the outcome of the next rewarded video
    Damage, // hit the player for a number of points
};

struct ScriptEvent {
    double at = 0.0; // real seconds since the run started
    int line = 0;
    ScriptAction action = ScriptAction::Press;
    InputButton button = InputButton::Primary;
    float x = 0.0f;
    float y = 0.0f;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    bool flag = false;
    std::string text;
};

struct ScriptParseResult {
    std::vector<ScriptEvent> events;
    std::string error; // empty on success: "line 3: unknown button 'jmp'"
};

ScriptParseResult ParseInputScript(std::string_view text);
// Reads and parses a script file; the error names the file ("cannot read script 'x'",
// "x: line 3: ...").
ScriptParseResult LoadInputScript(const std::string& path);
std::optional<InputButton> ParseButtonName(std::string_view name);

// Feeds a parsed script into an engine frame by frame. Hook it to the engine's input phase.
class InputScriptPlayer {
public:
    using WidgetPress = std::function<bool(std::string_view path)>;
    // "ready", "notready", "complete", "closeearly" or "fail", checked when parsed.
    using AdsScript = std::function<void(std::string_view what)>;

    InputScriptPlayer(Engine& engine, std::vector<ScriptEvent> events);

    // Presses a widget by name or path; without one, "ui" lines are reported and skipped.
    void SetWidgetPress(WidgetPress press) { _widgetPress = std::move(press); }
    void SetAdsScript(AdsScript ads) { _adsScript = std::move(ads); }
    // Applies every event due by the engine's unscaled time; called once per frame.
    void Apply();
    // Adds an event to the queue in time order (events of the same time keep their order).
    void Enqueue(ScriptEvent event);
    bool IsFinished() const { return _next >= _events.size(); }
    bool IsQuitRequested() const { return _quit; }

private:
    void ApplyOne(const ScriptEvent& e);

    Engine& _engine;
    std::vector<ScriptEvent> _events;
    std::size_t _next = 0;
    WidgetPress _widgetPress;
    AdsScript _adsScript;
    bool _quit = false;
    bool _lookThisFrame = false;
};

} // namespace hm
