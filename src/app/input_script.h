// Timed input for headless and scripted runs: a bug report or a test scenario is a script.
#pragma once

#include <cstddef>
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
    UiType, // type a text into an input field and end the edit
    UiPick, // pick an option of a drop-down by number
    Give,   // put items into the player's hands: item title, quantity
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
    std::string value; // the text a UiType line types
    int option = 0;    // the option a UiPick line picks
};

struct ScriptParseResult {
    std::vector<ScriptEvent> events;
    std::string error; // empty on success: "line 3: unknown button 'jmp'"
};

// What a script may ask for. Each number is checked where it is read, so nothing non-finite or
// absurd reaches the game: movement axes are a stick's deflection, look deltas and touches are
// pixels of one frame, and a run lasts at most a day of game time.
inline constexpr double MAX_SCRIPT_SECONDS = 86400.0;
inline constexpr double MAX_LOOK_DELTA = 10000.0;
inline constexpr double MAX_PIXEL = 100000.0;
inline constexpr double MAX_FINGER = 31.0;
inline constexpr double MAX_TIME_SCALE = 100.0;
inline constexpr std::size_t MAX_SCRIPT_BYTES = 4u << 20;

ScriptParseResult ParseInputScript(std::string_view text);
// Reads and parses a script file, which must be a regular file of at most MAX_SCRIPT_BYTES;
// the error names the file ("cannot read script 'x'", "x: line 3: ...").
ScriptParseResult LoadInputScript(const std::string& path);
std::optional<InputButton> ParseButtonName(std::string_view name);
// The script's word for a button; empty for a button scripts do not name.
std::string_view ButtonScriptName(InputButton button);

// Feeds a parsed script into an engine frame by frame. Hook it to the engine's input phase.
class InputScriptPlayer {
public:
    using WidgetPress = std::function<bool(std::string_view path)>;
    // Adds the quantity of the titled item to the player; false when there is no player or
    // no such item.
    using ItemGive = std::function<bool(std::string_view title, float quantity)>;
    // Hits the player of the running world; false when there is none.
    using PlayerDamage = std::function<bool(int points)>;
    // "ready", "notready", "complete", "closeearly" or "fail", checked when parsed.
    using AdsScript = std::function<void(std::string_view what)>;

    InputScriptPlayer(Engine& engine, std::vector<ScriptEvent> events);

    // Presses a widget by name or path; without one, "ui" lines are reported and skipped.
    void SetWidgetPress(WidgetPress press) { _widgetPress = std::move(press); }
    // Types into a field or picks in a choice for "ui NAME type TEXT" and "ui NAME pick N".
    using WidgetInput = std::function<bool(const ScriptEvent& event)>;
    void SetWidgetInput(WidgetInput input) { _widgetInput = std::move(input); }
    void SetItemGive(ItemGive give) { _itemGive = std::move(give); }
    void SetAdsScript(AdsScript ads) { _adsScript = std::move(ads); }
    void SetPlayerDamage(PlayerDamage damage) { _playerDamage = std::move(damage); }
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
    WidgetInput _widgetInput;
    ItemGive _itemGive;
    AdsScript _adsScript;
    PlayerDamage _playerDamage;
    bool _quit = false;
    bool _lookThisFrame = false;
};

} // namespace hm
