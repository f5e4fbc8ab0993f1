// PointerDispatcher: per-finger press, drag, click and hover tracking over the hit list.
#include "platform/ui/pointer_dispatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widget.h"

namespace hm {

namespace {
// Turns a frame's touches into press, drag, click, hover and selection calls on interface objects.
// Process matches touches to stored pointer records by finger id and drives them through Begin,
// Move and Release; a press by name runs Begin and Release on a temporary record instead. Events
// go out through Send, which marks the shared hit list stale once a handler has run, and HitAt
// rebuilds it on the next use. Handlers may destroy objects, so targets kept between steps are
// held as Refs and read again before use.
GameObject* ParentOf(const GameObject& go) {
    Transform* parent = go.GetTransform().Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

GameObject* FindInScene(const Scene* scene, std::string_view nameOrPath) {
    if (!scene)
        return nullptr;
    return nameOrPath.find('/') != std::string_view::npos ? scene->FindByPath(nameOrPath)
                                                          : scene->Find(nameOrPath);
}
} // namespace

const char* PressResultText(PressResult result) {
    switch (result) {
    case PressResult::Pressed:
        return "pressed";
    case PressResult::NotFound:
        return "no such object";
    case PressResult::Inactive:
        return "the object is inactive";
    case PressResult::Blocked:
        return "a canvas group lets pointers through the object";
    case PressResult::NotInteractable:
        return "the widget is not interactable";
    case PressResult::NoHandler:
        return "nothing there takes a press";
    case PressResult::NoDispatcher:
        return "the engine has no pointer dispatcher";
    }
    return "unknown";
}

PointerDispatcher::PointerDispatcher(Engine& engine) : _engine(&engine) {
    engine.RegisterSystem<PointerDispatcher>(*this);
    _phase = Subscription(engine.Phase(FramePhase::Input),
                          [this](const Time&) { Process(_engine->Touches()); });
}

PointerDispatcher::~PointerDispatcher() {
    // The callback captures this, so the subscription is dropped before the rest of the dispatcher
    // is torn down.
    _phase.Reset();
    _engine->UnregisterSystem<PointerDispatcher>(*this);
}

void PointerDispatcher::SetDragThreshold(float pixels) {
    // Infinity and NaN also become 0. With 0, the first movement that changes the position starts
    // a drag.
    _dragThreshold = std::isfinite(pixels) && pixels > 0.0f ? pixels : 0.0f;
}

// ---- hit testing ----

GameObject* PointerDispatcher::HitAt(Vec2 screenPoint) {
    if (_isHitListStale) {
        _hits.Build(*_engine);
        _isHitListStale = false;
    }
    return _hits.Hit(screenPoint);
}

GameObject* PointerDispatcher::Raycast(Vec2 screenPoint) {
    // Forces a rebuild, because the hierarchy may have changed through code that did not go
    // through Send.
    _isHitListStale = true;
    return HitAt(screenPoint);
}

void PointerDispatcher::RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& out) {
    _hits.Build(*_engine);
    _isHitListStale = false;
    _hits.HitAll(screenPoint, out);
}

// ---- pointer bookkeeping ----

PointerDispatcher::Pointer& PointerDispatcher::AddPointer(int pointerId) {
    _pointers.push_back(std::make_unique<Pointer>());
    Pointer& pointer = *_pointers.back();
    pointer.Data.PointerId = pointerId;
    pointer.Data.Dispatcher = this;
    return pointer;
}

void PointerDispatcher::RemovePointer(const Pointer& pointer) {
    // Destroys the record, so a caller's reference to it is dead after this call.
    std::erase_if(_pointers, [&](const auto& p) { return p.get() == &pointer; });
}

PointerDispatcher::Pointer* PointerDispatcher::FindPointerState(int pointerId) {
    for (auto& p : _pointers) {
        if (p->Data.PointerId == pointerId)
            return p.get();
    }
    return nullptr;
}

const PointerEventData* PointerDispatcher::FindPointer(int pointerId) const {
    for (const auto& p : _pointers) {
        if (p->Data.PointerId == pointerId)
            return &p->Data;
    }
    return nullptr;
}

// ---- the frame ----

void PointerDispatcher::Process(const TouchInput& input) {
    // Layout may have changed since the last frame, so the first hit test of this one rebuilds the
    // list.
    _isHitListStale = true;
    for (auto& p : _pointers)
        p->IsSeen = false;
    // A copy: a handler may write the engine's touch list while this walks it.
    const std::vector<Touch> touches = input.touches;
    for (const Touch& touch : touches) {
        Pointer* pointer = FindPointerState(touch.fingerId);
        switch (touch.phase) {
        case TouchPhase::Began:
            if (pointer) {
                // The finger's end was never reported: close that press before the new one.
                Release(*pointer, pointer->Data.PointerCurrentRaycast.Get(), false);
                RemovePointer(*pointer);
            }
            pointer = &AddPointer(touch.fingerId);
            pointer->IsSeen = true;
            Begin(*pointer, touch.position, HitAt(touch.position));
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!pointer) {
                // Its beginning was missed (the dispatcher came late): it starts here.
                pointer = &AddPointer(touch.fingerId);
                Begin(*pointer, touch.position, HitAt(touch.position));
            } else {
                // A null hit makes Move do its own hit test, and only if the position changed, so
                // a resting finger costs none.
                Move(*pointer, touch.position, nullptr);
            }
            pointer->IsSeen = true;
            break;
        case TouchPhase::Ended:
            if (!pointer) {
                // Down and up inside one frame: still a tap.
                pointer = &AddPointer(touch.fingerId);
                Begin(*pointer, touch.position, HitAt(touch.position));
            } else {
                Move(*pointer, touch.position, nullptr);
            }
            // Tested again rather than reusing Move's hit, because handlers called by Move may
            // have changed what lies under the finger.
            Release(*pointer, HitAt(touch.position), true);
            RemovePointer(*pointer);
            break;
        case TouchPhase::Canceled:
            if (pointer) {
                // The last known hit stands in for a fresh test, and false rules out a click.
                Release(*pointer, pointer->Data.PointerCurrentRaycast.Get(), false);
                RemovePointer(*pointer);
            }
            break;
        }
    }
    // Fingers missing from this frame's list have gone without an end.
    for (std::size_t i = 0; i < _pointers.size();) {
        Pointer& pointer = *_pointers[i];
        if (pointer.IsSeen) {
            ++i;
            continue;
        }
        // The index stays put after a removal because the next record shifts into this slot.
        Release(pointer, pointer.Data.PointerCurrentRaycast.Get(), false);
        RemovePointer(pointer);
    }
}

template <class Handler, class Call>
void PointerDispatcher::Send(GameObject* target, Call&& call) {
    if (!target)
        return;
    if (SendToHandlers<Handler>(*target, call) > 0)
        _isHitListStale = true;
}

void PointerDispatcher::Begin(Pointer& pointer, Vec2 position, GameObject* hit) {
    PointerEventData& data = pointer.Data;
    data.Position = position;
    data.PressPosition = position;
    data.Delta = Vec2(0.0f);
    data.PressTime = _engine->GetTime().unscaledTime;
    // The whole record is reset before any handler runs, since the hover, selection and down
    // handlers below can already read it.
    data.IsDragging = false;
    data.IsEligibleForClick = true;
    data.PointerCurrentRaycast = hit;
    data.PointerPressRaycast = hit;
    UpdateHover(pointer, hit);

    GameObject* pressTarget =
        FindAnyPointerHandler<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler>(hit);
    // Kept apart from the press target, which may be a child with only a down handler while the
    // click handler sits on a parent.
    pointer.ClickTarget = FindPointerHandler<IPointerClickHandler>(hit);
    data.PointerPress = pressTarget;
    // Fixed at the press: the drag stays with this object wherever the finger goes afterwards.
    data.PointerDrag = FindAnyPointerHandler<IBeginDragHandler, IDragHandler, IEndDragHandler>(hit);

    // With no select handler above the hit this passes null, which clears the selection; that is
    // how a press elsewhere ends a text edit. It runs before the down event, so the down handler
    // sees the new selection.
    SetSelected(FindAnyPointerHandler<ISelectHandler, IDeselectHandler>(hit));
    Send<IPointerDownHandler>(data.PointerPress.Get(),
                              [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

bool PointerDispatcher::UsesDragThreshold(GameObject& dragTarget) const {
    // One handler on the object that declines the threshold is enough to switch it off for the
    // whole object.
    bool uses = true;
    SendToHandlers<IDragHandler>(dragTarget, [&](IDragHandler& h) {
        if (!h.IsDragThresholdUsed())
            uses = false;
    });
    return uses;
}

void PointerDispatcher::Move(Pointer& pointer, Vec2 position, GameObject* hit) {
    PointerEventData& data = pointer.Data;
    const Vec2 delta = position - data.Position;
    // No movement means no events at all, so a held finger sends no repeated OnDrag.
    if (delta == Vec2(0.0f))
        return;
    data.Delta = delta;
    data.Position = position;
    if (!hit)
        hit = HitAt(position);
    data.PointerCurrentRaycast = hit;
    UpdateHover(pointer, hit);

    if (GameObject* drag = data.PointerDrag.Get(); drag && !data.IsDragging) {
        // Measured from the press point, not the last position, so slow movement adds up. Squares
        // are compared to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
        // passes, while (6, 7) gives 85 and does not.
        const Vec2 moved = position - data.PressPosition;
        const bool passed =
            !UsesDragThreshold(*drag) || glm::dot(moved, moved) >= _dragThreshold * _dragThreshold;
        if (passed) {
            // Both flags change before OnBeginDrag, so the handler sees the drag as started and
            // the click as lost.
            data.IsDragging = true;
            data.IsEligibleForClick = false;
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
            // The press goes to the drag now: a button under a scrolling list lets go.
            GameObject* press = data.PointerPress.Get();
            if (press && press != data.PointerDrag.Get()) {
                // Cleared before the event so that Release does not send a second OnPointerUp.
                // When the press and drag objects are the same, it stays set and the up event
                // waits for the release.
                data.PointerPress.Reset();
                Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            }
        }
    }
    // The move that starts the drag also delivers the first OnDrag, right after OnBeginDrag.
    if (data.IsDragging)
        Send<IDragHandler>(data.PointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerDispatcher::Release(Pointer& pointer, GameObject* hit, bool canClick) {
    PointerEventData& data = pointer.Data;
    data.PointerCurrentRaycast = hit;
    Send<IPointerUpHandler>(data.PointerPress.Get(),
                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (canClick && data.IsEligibleForClick) {
        GameObject* click = pointer.ClickTarget.Get();
        // Handlers are compared, not raw hits: sliding from a button's label to its icon still
        // clicks, while ending on another button does not.
        if (click && click == FindPointerHandler<IPointerClickHandler>(hit))
            Send<IPointerClickHandler>(click,
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // IsDragging is cleared only after OnEndDrag, so that handler still reads it as true.
    if (data.IsDragging)
        Send<IEndDragHandler>(data.PointerDrag.Get(),
                              [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.IsDragging = false;
    data.IsEligibleForClick = false;
    // A lifted finger is over nothing.
    UpdateHover(pointer, nullptr);
    data.PointerPress.Reset();
    data.PointerDrag.Reset();
}

void PointerDispatcher::UpdateHover(Pointer& pointer, GameObject* hit) {
    std::vector<GameObject*> now;
    for (GameObject* go = hit; go; go = ParentOf(*go))
        now.push_back(go);
    // The new chain is stored before any event goes out. Exits are sent first, then enters, and
    // objects in both chains get neither: moving between two buttons of one panel leaves the panel
    // entered.
    const std::vector<Ref<GameObject>> before = std::move(pointer.Hovered);
    pointer.Hovered.clear();
    for (GameObject* go : now)
        pointer.Hovered.emplace_back(go);

    for (const Ref<GameObject>& old : before) {
        GameObject* go = old.Get();
        if (go && std::find(now.begin(), now.end(), go) == now.end())
            Send<IPointerExitHandler>(
                go, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer.Data); });
    }
    for (const Ref<GameObject>& entered : pointer.Hovered) {
        // Read through the Ref because an exit handler above may have destroyed the object.
        GameObject* go = entered.Get();
        const bool wasInside = std::find(before.begin(), before.end(), go) != before.end();
        if (go && !wasInside)
            Send<IPointerEnterHandler>(
                go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer.Data); });
    }
}

// ---- selection ----

void PointerDispatcher::SetSelected(GameObject* go) {
    GameObject* old = _selected.Get();
    if (old == go)
        return;
    // Recorded first, so a handler that selects again sees the new state.
    _selected = go;
    Send<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // The deselect handler may have selected something else or destroyed the object; OnSelect is
    // then skipped.
    if (go && _selected.Get() == go)
        Send<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// ---- presses by name ----

PressResult PointerDispatcher::Press(std::string_view nameOrPath) {
    GameObject* target = FindInScene(_engine->ActiveScene(), nameOrPath);
    if (!target)
        target = FindInScene(&_engine->PersistentScene(), nameOrPath);
    return target ? Press(*target) : PressResult::NotFound;
}

PressResult PointerDispatcher::Press(GameObject& target) {
    if (!target.ActiveInHierarchy())
        return PressResult::Inactive;
    if (!CanvasGroup::IsBlockingRaycasts(target))
        return PressResult::Blocked;
    GameObject* pressTarget =
        FindAnyPointerHandler<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler>(
            &target);
    if (!pressTarget)
        return PressResult::NoHandler;
    // The check is on the object that would take the press, not the one named, so pressing a label
    // inside a disabled button is refused too.
    if (const Widget* widget = pressTarget->GetComponent<Widget>();
        widget && !widget->IsInteractable())
        return PressResult::NotInteractable;

    // Not in the finger list: a handler that presses another widget gets a pointer of its own.
    Pointer pointer;
    pointer.Data.PointerId = PointerEventData::SIMULATED_POINTER_ID;
    pointer.Data.Dispatcher = this;
    const Rect area = RectTransform::FrameOf(target).ScreenRect();
    // For x 100 and width 40 the centre is at 120.
    const Vec2 centre{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    // Begin's handlers may destroy the target. Release then gets a null hit, which still sends the
    // up event to a surviving press target but cannot click.
    const Ref<GameObject> alive(target);
    Begin(pointer, centre, &target);
    Release(pointer, alive.Get(), true);
    return PressResult::Pressed;
}

PressResult PressWidget(Engine& engine, std::string_view nameOrPath) {
    PointerDispatcher* dispatcher = engine.System<PointerDispatcher>();
    return dispatcher ? dispatcher->Press(nameOrPath) : PressResult::NoDispatcher;
}

} // namespace hm
