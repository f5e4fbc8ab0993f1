// The input script: parsing its lines and replaying them into the engine's input state.
#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace hm {

namespace {
// Turns script text into timed events and later feeds them to the engine frame by frame. Loading
// checks the file and hands its text to the parser, which splits each line into words, validates
// them against the action's limits and returns either a time-sorted list or one error with no
// events. The player keeps that list with an index of the next event due; each Apply first tidies
// the input left from the previous frame, then runs what is due. Input, touches, focus and scenes
// are changed on the engine directly, while widgets, items, ads and damage go through callbacks
// that may be unset.
struct ButtonName {
    std::string_view name;
    InputButton button;
};
constexpr ButtonName BUTTON_NAMES[] = {
    {"primary", InputButton::Primary},
    {"secondary", InputButton::Secondary},
    {"jump", InputButton::Jump},
    {"up", InputButton::Up},
    {"down", InputButton::Down},
    {"run", InputButton::Run},
    {"inventory", InputButton::Inventory},
    {"alternate", InputButton::AlternateAction},
    {"pause", InputButton::Pause},
    {"fly", InputButton::Fly},
    {"view", InputButton::ChangeView},
    {"next", InputButton::NextItem},
    {"previous", InputButton::PreviousItem},
    {"throw", InputButton::Throw},
    {"action", InputButton::Action},
};

// Splits at blanks; a double-quoted word may hold blanks and '#' ("Canvas/Main Menu/Play").
// A '#' outside quotes starts a comment.
bool Tokenize(std::string_view line, std::vector<std::string>& out, std::string& error) {
    // Each turn of the loop skips blanks and then takes one word, so i always stands just past the
    // last word taken.
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size() || line[i] == '#')
            break;
        // A quote opens a quoted word only where a word starts; inside an unquoted word it is an
        // ordinary character. The pair "" yields an empty word, which is why the parser tests some
        // names for emptiness.
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "unclosed quote";
                return false;
            }
            out.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // The word also ends at '#', so jump#now gives the word jump, and the next turn sees
            // the '#' and stops.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '#')
                ++end;
            out.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// Finite numbers only: a NaN or an infinity in a script would reach the saved world.
bool ParseNumber(const std::string& word, double& out) {
    if (word.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The end pointer must reach the end of the word, so 1.5x is refused although strtod reads 1.5
    // from it. An overflow such as 1e999 comes back as infinity and fails the second test.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// Both ends belong to the range.
bool InRange(double v, double low, double high) {
    return v >= low && v <= high;
}

// Stream output drops trailing zeros, so a limit of 1.0 reads "1" in a message where
// std::to_string would print "1.000000".
std::string FormatLimit(double v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

// Accepts just these lower-case spellings; on any other word out keeps its old value and the
// result is false.
bool ParseBool(const std::string& word, bool& out) {
    if (word == "true" || word == "on" || word == "1") {
        out = true;
        return true;
    }
    if (word == "false" || word == "off" || word == "0") {
        out = false;
        return true;
    }
    return false;
}
} // namespace

// The match is exact and case-sensitive, so "Jump" gives nullopt.
std::optional<InputButton> ParseButtonName(std::string_view name) {
    for (const ButtonName& b : BUTTON_NAMES) {
        if (b.name == name)
            return b.button;
    }
    return std::nullopt;
}

// The reverse lookup over the same table, so a name returned here parses back to the same button.
// A button without an entry gives an empty view; the others point at string literals and stay
// valid.
std::string_view ButtonScriptName(InputButton button) {
    for (const ButtonName& b : BUTTON_NAMES) {
        if (b.button == button)
            return b.name;
    }
    return {};
}

// The first bad line ends the parse. Blank and comment lines make no event but still count, so the
// number in an error matches the one an editor shows.
ScriptParseResult ParseInputScript(std::string_view text) {
    ScriptParseResult result;
    std::istringstream stream{std::string(text)};
    std::string raw;
    int lineNumber = 0;
    // Clearing the events first means a caller never receives the good lines that came before a
    // bad one.
    auto fail = [&](const std::string& why) {
        result.events.clear();
        result.error = "line " + std::to_string(lineNumber) + ": " + why;
        return result;
    };
    while (std::getline(stream, raw)) {
        ++lineNumber;
        // getline removes only the newline; a carriage return from a CRLF file would otherwise
        // stick to the last word and spoil its match.
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        std::vector<std::string> words;
        std::string tokenError;
        if (!Tokenize(raw, words, tokenError))
            return fail(tokenError);
        if (words.empty())
            continue;
        ScriptEvent e;
        e.line = lineNumber;
        // The order of the tests matters: the size is checked before words[1] is read. At least
        // three words also keeps the subtraction for argc below from wrapping around.
        if (words[0] != "at" || words.size() < 3 || !ParseNumber(words[1], e.at) || e.at < 0.0)
            return fail("expected 'at SECONDS ACTION ...'");
        if (e.at > MAX_SCRIPT_SECONDS)
            return fail("a script runs for at most " + std::to_string(int(MAX_SCRIPT_SECONDS)) +
                        " seconds, not " + words[1]);
        const std::string& verb = words[2];
        const std::size_t argc = words.size() - 3;
        // There is no bounds check here or in number, so every branch must test argc before it
        // asks for an argument. The reference points into words and lasts for this line only.
        auto arg = [&](std::size_t i) -> const std::string& { return words[3 + i]; };
        // The range is tested on the double before it is narrowed, and out is written only on
        // success.
        auto number = [&](std::size_t i, float& out, double low, double high) {
            double v;
            if (!ParseNumber(arg(i), v) || !InRange(v, low, high))
                return false;
            out = static_cast<float>(v);
            return true;
        };
        if (verb == "press" || verb == "release") {
            if (argc != 1)
                return fail(verb + " takes one button name");
            const auto button = ParseButtonName(arg(0));
            if (!button)
                return fail("unknown button '" + arg(0) + "'");
            e.action = verb == "press" ? ScriptAction::Press : ScriptAction::Release;
            e.button = *button;
        } else if (verb == "axes" || verb == "look") {
            const bool axes = verb == "axes";
            // The two verbs share their parsing and differ only in the limit, which applies to
            // both signs.
            const double limit = axes ? 1.0 : MAX_LOOK_DELTA;
            if (argc != 2 || !number(0, e.x, -limit, limit) || !number(1, e.y, -limit, limit))
                return fail(verb + " takes two numbers from " + FormatLimit(-limit) + " to " +
                            FormatLimit(limit));
            e.action = axes ? ScriptAction::Axes : ScriptAction::Look;
        } else if (verb == "touch") {
            double finger;
            // The finger is read as a double and compared with its floor, so 1.5 is refused
            // instead of being cut to 1. The range test comes first, which keeps the later cast to
            // int within bounds.
            if (argc != 4 || !ParseNumber(arg(1), finger) || !InRange(finger, 0, MAX_FINGER) ||
                finger != std::floor(finger) || !number(2, e.x, -MAX_PIXEL, MAX_PIXEL) ||
                !number(3, e.y, -MAX_PIXEL, MAX_PIXEL))
                return fail("touch takes PHASE FINGER X Y (a finger from 0 to " +
                            std::to_string(int(MAX_FINGER)) + ", pixels within " +
                            FormatLimit(MAX_PIXEL) + ")");
            static constexpr std::pair<std::string_view, TouchPhase> PHASES[] = {
                {"began", TouchPhase::Began},
                {"moved", TouchPhase::Moved},
                {"stationary", TouchPhase::Stationary},
                {"ended", TouchPhase::Ended},
                {"canceled", TouchPhase::Canceled}};
            const auto it = std::find_if(std::begin(PHASES), std::end(PHASES),
                                         [&](const auto& p) { return p.first == arg(0); });
            if (it == std::end(PHASES))
                return fail("unknown touch phase '" + arg(0) + "'");
            e.action = ScriptAction::Touch;
            e.phase = it->second;
            e.finger = static_cast<int>(finger);
        } else if (verb == "ui" && argc == 3 && (arg(1) == "type" || arg(1) == "pick")) {
            if (arg(0).empty())
                return fail("ui takes a widget name before '" + arg(1) + "'");
            e.text = arg(0);
            if (arg(1) == "type") {
                e.action = ScriptAction::UiType;
                e.value = arg(2);
            } else {
                double option;
                if (!ParseNumber(arg(2), option) || option < 0.0 || option != std::floor(option))
                    return fail("ui ... pick takes an option number from 0");
                e.action = ScriptAction::UiPick;
                e.option = static_cast<int>(option);
            }
        } else if (verb == "ui" || verb == "scene") {
            if (argc != 1 || arg(0).empty())
                return fail(verb == "ui" ? "ui takes a name, or a name and 'type TEXT' or 'pick N'"
                                         : verb + " takes one name");
            e.action = verb == "ui" ? ScriptAction::Ui : ScriptAction::Scene;
            e.text = arg(0);
        } else if (verb == "focus" || verb == "pause") {
            if (argc != 1 || !ParseBool(arg(0), e.flag))
                return fail(verb + " takes true or false");
            e.action = verb == "focus" ? ScriptAction::Focus : ScriptAction::Pause;
        } else if (verb == "timescale") {
            if (argc != 1 || !number(0, e.x, 0.0, MAX_TIME_SCALE))
                return fail("timescale takes a number from 0 to " + FormatLimit(MAX_TIME_SCALE));
            e.action = ScriptAction::TimeScale;
        } else if (verb == "give") {
            // The range lets 0 through, so the last test refuses it. It looks at the narrowed
            // float, which also catches a quantity like 1e-60: above 0 as a double, but 0 once
            // stored.
            if (argc != 2 || arg(0).empty() || !number(1, e.x, 0.0, 1000000.0) || !(e.x > 0.0f))
                return fail("give takes an item title and a quantity above 0");
            e.action = ScriptAction::Give;
            e.text = arg(0);
        } else if (verb == "ads") {
            static constexpr std::string_view WORDS[] = {"ready", "notready", "complete",
                                                         "closeearly", "fail"};
            if (argc != 1 ||
                std::find(std::begin(WORDS), std::end(WORDS), arg(0)) == std::end(WORDS))
                return fail("ads takes ready, notready, complete, closeearly or fail");
            e.action = ScriptAction::Ads;
            e.text = arg(0);
        } else if (verb == "damage") {
            if (argc != 1 || !number(0, e.x, 0.0, 1000000.0))
                return fail("damage takes a number of points of at least 0");
            e.action = ScriptAction::Damage;
        } else if (verb == "quit") {
            if (argc != 0)
                return fail("quit takes nothing");
            e.action = ScriptAction::Quit;
        } else {
            return fail("unknown action '" + verb + "'");
        }
        result.events.push_back(std::move(e));
    }
    // Lines may be written in any time order. The sort is stable, so events given the same second
    // run in the order of their lines, for example a press before its release.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
    return result;
}

// Each failure is returned as an error text with an empty event list. The checks run from cheap to
// costly, and the file is opened only after its type and size have passed.
ScriptParseResult LoadInputScript(const std::string& path) {
    // A folder reads as an empty file and a device such as /dev/zero never ends: only a regular
    // file of bounded size is a script.
    std::error_code ec;
    // status follows symbolic links, so a link to a regular file is accepted.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return {{}, "cannot read script '" + path + "'"};
    if (!std::filesystem::is_regular_file(status))
        return {{}, "script '" + path + "' is not a regular file"};
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return {{}, "cannot read script '" + path + "'"};
    if (size > MAX_SCRIPT_BYTES)
        return {{},
                "script '" + path + "' is " + std::to_string(size) +
                    " bytes; a script holds at most " + std::to_string(MAX_SCRIPT_BYTES)};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {{}, "cannot read script '" + path + "'"};
    // The buffer is one byte larger than the limit. The size taken earlier may be out of date by
    // now, and filling that extra byte proves the file is too long without reading the rest.
    std::string text(MAX_SCRIPT_BYTES + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // gcount gives the bytes really read; without the cut the text would carry trailing zero bytes
    // into the parser.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > MAX_SCRIPT_BYTES)
        return {{},
                "script '" + path + "' grew past " + std::to_string(MAX_SCRIPT_BYTES) +
                    " bytes while it was read"};
    ScriptParseResult parsed = ParseInputScript(text);
    if (!parsed.error.empty())
        parsed.error = path + ": " + parsed.error;
    return parsed;
}

InputScriptPlayer::InputScriptPlayer(Engine& engine, std::vector<ScriptEvent> events)
    : _engine(engine), _events(std::move(events)) {}

// Meant to run once a frame, before anything reads the input. Cleaning comes before the due
// events, because the other way round it would wipe what those events have just set.
void InputScriptPlayer::Apply() {
    InputState& input = _engine.Input();
    // The flag limits the reset to a look this player set itself. Axes and held buttons have no
    // such reset and last until another event changes them.
    if (_lookThisFrame) {
        // Look deltas belong to the frame they were given in.
        input.lookX = input.lookY = 0.0f;
        _lookThisFrame = false;
    }
    // Touches that ended last frame leave the list; moving ones stand still unless moved again.
    auto& touches = _engine.Touches().touches;
    // Ended touches are dropped here and not when they end, so the rest of that frame can still
    // see the final phase.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    // Due times are compared with unscaled time, so a script that sets the time scale to 0 can
    // still reach its later lines.
    const double now = _engine.GetTime().unscaledTime;
    // The small tolerance absorbs rounding in a summed clock: ten additions of 0.1 give
    // 0.9999999999999999, and an event at 1 should still run on that frame. All events now due run
    // in one call, so a long frame skips none.
    while (_next < _events.size() && _events[_next].at <= now + 1e-9)
        ApplyOne(_events[_next++]);
}

// Keeps the pending part sorted. The search starts at _next, so an event dated in the past is
// placed among those still to run and goes out at the next Apply. With 2 and 5 pending, a new
// event at 2 lands between them, after its equal.
void InputScriptPlayer::Enqueue(ScriptEvent event) {
    const auto at =
        std::upper_bound(_events.begin() + static_cast<std::ptrdiff_t>(_next), _events.end(),
                         event.at, [](double time, const ScriptEvent& e) { return time < e.at; });
    _events.insert(at, std::move(event));
}

void InputScriptPlayer::ApplyOne(const ScriptEvent& e) {
    InputState& input = _engine.Input();
    // Presses are stamped with the engine's time field, not the unscaled one that schedules the
    // script.
    const auto now = static_cast<float>(_engine.GetTime().time);
    switch (e.action) {
    case ScriptAction::Press:
        input.Press(e.button, now);
        break;
    case ScriptAction::Release:
        input.Release(e.button);
        break;
    case ScriptAction::Axes:
        input.horizontal = e.x;
        input.vertical = e.y;
        break;
    case ScriptAction::Look:
        input.lookX = e.x;
        input.lookY = e.y;
        _lookThisFrame = true;
        break;
    case ScriptAction::Touch: {
        auto& touches = _engine.Touches().touches;
        // A finger has at most one entry made here: a known id is updated in place, and an unknown
        // one is added with no movement, whatever its phase.
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == e.finger; });
        const Vec2 position{e.x, e.y};
        if (it == touches.end()) {
            touches.push_back({e.finger, e.phase, position, Vec2(0.0f)});
        } else {
            // The delta must be taken before the position is overwritten, or it would be zero. A
            // finger going from 100,50 to 130,40 gets 30,-10.
            it->deltaPosition = position - it->position;
            it->position = position;
            it->phase = e.phase;
        }
        input.screenPosition = Vec3(position, 0.0f);
        _engine.Touches().isLastInputTouch = true;
        break;
    }
    case ScriptAction::Ui:
        // An unset callback and one that returns false both end in a warning with the script's
        // line number, and the script goes on.
        if (!_widgetPress || !_widgetPress(e.text))
            Log::Warning("script line " + std::to_string(e.line) + ": no widget '" + e.text +
                         "' to press");
        break;
    case ScriptAction::UiType:
    case ScriptAction::UiPick:
        if (!_widgetInput || !_widgetInput(e))
            Log::Warning("script line " + std::to_string(e.line) + ": no field or choice '" +
                         e.text + "' to " +
                         (e.action == ScriptAction::UiType ? "type into" : "pick in"));
        break;
    case ScriptAction::Focus:
        _engine.SetApplicationFocus(e.flag);
        break;
    case ScriptAction::Pause:
        _engine.SetApplicationPause(e.flag);
        break;
    case ScriptAction::Scene:
        _engine.LoadScene(e.text);
        break;
    case ScriptAction::TimeScale:
        _engine.GetTime().timeScale = e.x;
        break;
    case ScriptAction::Quit:
        // Only raises a flag; events due in the same frame after this one are still applied.
        _quit = true;
        break;
    case ScriptAction::Give:
        if (!_itemGive || !_itemGive(e.text, e.x))
            Log::Warning("script line " + std::to_string(e.line) + ": cannot give '" + e.text +
                         "' (no player in this scene, or no such item)");
        break;
    case ScriptAction::Ads:
        // This callback reports no result, so only its absence can be warned about.
        if (_adsScript)
            _adsScript(e.text);
        else
            Log::Warning("script line " + std::to_string(e.line) + ": no ads to script");
        break;
    case ScriptAction::Damage:
        // The cast drops the fraction, so 2.7 points deal 2. The parser's upper limit keeps the
        // value within int.
        if (!_playerDamage || !_playerDamage(static_cast<int>(e.x)))
            Log::Warning("script line " + std::to_string(e.line) + ": no player to damage");
        break;
    }
}

} // namespace hm
