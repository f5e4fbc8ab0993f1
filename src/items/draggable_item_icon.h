// DraggableItemIcon: the picture that flies from one cell to another after a move, so the eye
// follows the stack to where it went. It takes no touches: the window stays usable meanwhile.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace hm {

class DraggableItemIcon : public Component {
public:
    static constexpr float FLY_DURATION = 0.25f;

    void Awake() override;
    void OnDisable() override;

    // Shows `sprite` at the screen point `from` and moves it onto `to`'s centre in
    // FLY_DURATION, then hides it. The end is read from `to` on every step, so the picture
    // lands on the cell even if the layout moved meanwhile.
    void MoveIcon(const std::string& sprite, Vec2 from, Ref<RectTransform> to);

    bool IsFlying() const;
    // 0 at the start, 1 on landing.
    float Progress() const { return _progress; }
    const std::string& Sprite() const;
    // The picture's centre on the screen.
    Vec2 Position() const;

private:
    void Bind();
    void Step(float progress);

    Ref<Image> _image;
    Ref<RectTransform> _rect;
    Ref<RectTransform> _to;
    Vec2 _from{0.0f};
    float _progress = 0.0f;
    Tween _flight;
};

} // namespace hm
