// PointerDispatcher: turns the engine's touches into pointer events for the interface.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_state.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/ui_hit_list.h"

namespace hm {

class Engine;

enum class PressResult {
    Pressed = 0,
    NotFound = 1,        // no object of that name or path
    Inactive = 2,        // the object is not active in its hierarchy
    Blocked = 3,         // a CanvasGroup above it lets pointers through
    NotInteractable = 4, // the widget that would take the press is not interactable
    NoHandler = 5,       // nothing on the object or above it takes a press
    NoDispatcher = 6,    // the engine has no PointerDispatcher
};
const char* PressResultText(PressResult result);

// One per engine, created by whoever owns the engine and destroyed before it. Each frame, in
// the engine's Input phase, it reads TouchInput and, per finger id:
//   down   hit test (topmost raycast target); the object that takes the press is the nearest
//          one from the hit upwards with a down, up or click handler; it gets OnPointerDown.
//          The nearest select handler becomes the selected object (the old one is deselected).
//   move   enter/exit follow the hit and its parents. Once the finger is DragThreshold pixels
//          from where it went down, the nearest drag handler from the press's hit gets
//          OnBeginDrag, the press target (if another object) gets OnPointerUp, and the press
//          can no longer click; after that every move is an OnDrag.
//   up     OnPointerUp to the press target; OnPointerClick if no drag began and the click
//          handler under the finger is the one found at the press; OnEndDrag if dragging;
//          exits for everything still entered.
// A finger that is cancelled, or missing from a frame's list, is released without a click.
class PointerDispatcher {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;

    explicit PointerDispatcher(Engine& engine);
    ~PointerDispatcher();
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    Engine& GetEngine() const { return *_engine; }
    float DragThreshold() const { return _dragThreshold; }
    // Pixels; a negative or non-number value is taken as 0.
    void SetDragThreshold(float pixels);

    // One frame of touches; the Input phase calls this with the engine's TouchInput.
    void Process(const TouchInput& input);

    // The topmost raycast target under a screen point, laid out as the hierarchy is now.
    GameObject* Raycast(Vec2 screenPoint);
    // Every raycast target under the point, topmost first.
    void RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& out);
    bool IsPointerOverUI(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // A finger that is down now, or null.
    const PointerEventData* FindPointer(int pointerId) const;
    std::size_t PointerCount() const { return _pointers.size(); }

    // Presses an object as a finger would, through the same down, up and click steps, at the
    // centre of its rectangle, without a hit test: what covers it does not matter. The name
    // is looked up in the active scene, then in the persistent one; a text with '/' is a path
    // from a root object ("UI/PauseWindow/Resume").
    PressResult Press(std::string_view nameOrPath);
    PressResult Press(GameObject& target);

    GameObject* Selected() const { return _selected.Get(); }
    void SetSelected(GameObject* go);

private:
    struct Pointer {
        PointerEventData Data;
        // The hit and its parents, deepest first: the objects the pointer is inside.
        std::vector<Ref<GameObject>> Hovered;
        Ref<GameObject> ClickTarget;
        bool IsSeen = false;
    };

    Pointer& AddPointer(int pointerId);
    void RemovePointer(const Pointer& pointer);
    Pointer* FindPointerState(int pointerId);
    GameObject* HitAt(Vec2 screenPoint);

    void Begin(Pointer& pointer, Vec2 position, GameObject* hit);
    void Move(Pointer& pointer, Vec2 position, GameObject* hit);
    void Release(Pointer& pointer, GameObject* hit, bool canClick);
    void UpdateHover(Pointer& pointer, GameObject* hit);
    bool UsesDragThreshold(GameObject& dragTarget) const;

    // Delivery; any delivery may change the hierarchy, so the hit list is rebuilt after it.
    template <class Handler, class Call>
    void Send(GameObject* target, Call&& call);

    Engine* _engine;
    float _dragThreshold = DEFAULT_DRAG_THRESHOLD;
    Subscription _phase;
    UIHitList _hits;
    bool _isHitListStale = true;
    // Boxed so a handler that reaches the dispatcher cannot move a pointer being worked on.
    std::vector<std::unique_ptr<Pointer>> _pointers;
    Ref<GameObject> _selected;
};

// Presses through the engine's dispatcher (for tests and input scripts).
PressResult PressWidget(Engine& engine, std::string_view nameOrPath);

} // namespace hm
