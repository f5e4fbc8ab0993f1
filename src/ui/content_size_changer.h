// ContentSizeChanger: a scrolling list's content rectangle grown past its first size by what
// the list needs, with a fixed margin, and put back.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/rect_transform.h"

namespace hm {

class ContentSizeChanger : public Component {
public:
    // Grown content keeps this much room below (or beside) its last row.
    static constexpr float ADDABLE_SIZE_PART = 20.0f;

    // Without a rectangle the one on this object is taken when it is first enabled.
    explicit ContentSizeChanger(Ref<RectTransform> content = {}) : _content(content) {}

    void OnEnable() override;

    // Height = start height + `add` + the margin; the width goes back to its start.
    void ChangeVerticalSize(float add);
    // Width = start width + `add` + the margin.
    void ChangeHorizontalSize(float add);
    void SetDefaultSize();

    Vec2 StartSize() const { return {_startWidth, _startHeight}; }

private:
    // The first enabling measures; a size changed since must not become the new start.
    void Remember();

    Ref<RectTransform> _content;
    bool _isMeasured = false;
    float _startWidth = 0.0f;
    float _startHeight = 0.0f;
};

} // namespace hm
