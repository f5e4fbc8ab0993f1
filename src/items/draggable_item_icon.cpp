// DraggableItemIcon: one flight on the tween toolkit, in real time like the rest of the window.
#include "items/draggable_item_icon.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/tween/tween_manager.h"

namespace hm {

namespace {
Vec2 CentreOf(const RectTransform& rect) {
    const Rect r = rect.ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
// Sprite() returns a reference, so the empty answer needs a string that outlives the call.
const std::string NO_SPRITE;
} // namespace

void DraggableItemIcon::Awake() {
    Bind();
}

// Does its work once, whether Awake or MoveIcon comes first; a bound _rect marks it as done.
// Turning RaycastTarget off lets touches reach the cells under the picture.
void DraggableItemIcon::Bind() {
    if (_rect)
        return;
    _image = GetGameObject().GetComponent<Image>();
    _rect = RectTransform::Of(GetGameObject());
    if (Image* image = _image.Get())
        image->RaycastTarget = false;
}

void DraggableItemIcon::OnDisable() {
    _flight.Kill();
}

void DraggableItemIcon::MoveIcon(const std::string& sprite, Vec2 from, Ref<RectTransform> to) {
    // The earlier flight stops before the fields change, or two tweens would drive one picture.
    _flight.Kill();
    // It may fly before it ever woke: it waits hidden until its first flight.
    Bind();
    _from = from;
    _to = to;
    if (Image* image = _image.Get())
        image->Sprite = sprite;
    GetGameObject().SetActive(true);
    // Places the picture at its start before the tween's first step and resets _progress, which
    // the tween reads as its starting value; a leftover 1 from the last flight would leave it
    // nothing to cover.
    Step(0.0f);
    TweenManager* tweens = GetEngine().System<TweenManager>();
    // Without a tween system the move finishes at once, landed and hidden.
    if (tweens == nullptr) {
        Step(1.0f);
        GetGameObject().SetActive(false);
        return;
    }
    _flight = tweens
                  ->To([this] { return _progress; }, [this](float progress) { Step(progress); },
                       1.0f, FLY_DURATION)
                  .SetEase(Ease::OutQuad)
                  .SetUnscaledTime()
                  .SetLink(*this);
    const Ref<GameObject> self(GetGameObject());
    _flight.OnComplete([this, self] {
        Step(1.0f);
        if (GameObject* go = self.Get())
            go->SetActive(false);
    });
}

void DraggableItemIcon::Step(float progress) {
    _progress = progress;
    RectTransform* rect = _rect.Get();
    const RectTransform* to = _to.Get();
    if (rect == nullptr)
        return;
    // A target that no longer exists leaves the picture at its start. Otherwise, from (100, 200)
    // to a centre of (300, 100), progress 0.25 gives (150, 175).
    const Vec2 end = to != nullptr ? CentreOf(*to) : _from;
    // Exactly the target's centre on landing, whatever the ease's last step computed.
    rect->SetPosition(progress >= 1.0f ? end : _from + (end - _from) * progress);
}

bool DraggableItemIcon::IsFlying() const {
    return _flight.IsActive();
}

const std::string& DraggableItemIcon::Sprite() const {
    const Image* image = _image.Get();
    return image != nullptr ? image->Sprite : NO_SPRITE;
}

Vec2 DraggableItemIcon::Position() const {
    const RectTransform* rect = _rect.Get();
    return rect != nullptr ? CentreOf(*rect) : Vec2(0.0f);
}

} // namespace hm
