// UIHitList: the raycast targets of every root canvas, in draw order, for pointer hit tests.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/math.h"
#include "platform/ui/ui_frame.h"

namespace hm {

class Canvas;
class Engine;

// Draw order is depth first: a parent before its children, siblings in order, so the last
// sibling draws on top; root canvases by sorting order. A hit test walks it backwards and the
// first rectangle holding the point wins. An entry is an active object with an enabled
// RectTransform and an enabled Graphic that is a raycast target, outside any CanvasGroup that
// stops blocking raycasts, cut to the RectMasks above it. The list is a snapshot: rebuild it
// after the hierarchy changes.
class UIHitList {
public:
    void Build(const Engine& engine);
    void Clear() { _entries.clear(); }

    // The topmost target under the point, or null.
    GameObject* Hit(Vec2 screenPoint) const;
    // Every target under the point, topmost first.
    void HitAll(Vec2 screenPoint, std::vector<GameObject*>& out) const;
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        Rect Area;
        Ref<GameObject> Object;
    };
    void Walk(GameObject& go, const UIFrame& parent, const Canvas* root, Rect clip, bool hasClip,
              bool blocks);

    std::vector<Entry> _entries;
    std::vector<Canvas*> _canvases;
};

} // namespace hm
