// Image: a sprite drawn in an interface rectangle.
#pragma once

#include <string>

#include "platform/math/math.h"
#include "platform/ui/graphic.h"

namespace hm {

enum class ImageType {
    Simple = 0,
    Sliced = 1,
    // Drawn to FillAmount of its rectangle (health bars, timers).
    Filled = 2,
};

class Image : public Graphic {
public:
    // Resource name of the sprite; empty draws a plain rectangle of Tint.
    std::string Sprite;
    // The sprite's size in pixels, when known.
    Vec2 NativeSize{0.0f, 0.0f};
    ImageType Type = ImageType::Simple;
    float FillAmount = 1.0f;
    bool PreserveAspect = false;

    // Gives the object's RectTransform the native size (nothing without one).
    void SetNativeSize();
};

} // namespace hm
