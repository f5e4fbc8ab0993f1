// Small interface trees for tests: a root canvas and rectangles placed by their lower-left
// corner.
#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/math/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace hm::test {

// A root canvas at one pixel per unit.
inline GameObject& MakeCanvas(Scene& scene, const char* name = "Canvas") {
    GameObject& go = scene.CreateObject(name);
    go.AddComponent<Canvas>();
    go.AddComponent<RectTransform>();
    return go;
}

// A rectangle by its lower-left corner and size in the parent's units, anchored at the
// parent's lower-left corner, with an image that catches pointers.
inline GameObject& MakeRect(Scene& scene, GameObject& parent, const char* name, Rect r) {
    GameObject& go = scene.CreateObject(name, &parent.GetTransform());
    go.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {r.width, r.height}, {r.x, r.y});
    go.AddComponent<Image>();
    return go;
}

} // namespace hm::test
