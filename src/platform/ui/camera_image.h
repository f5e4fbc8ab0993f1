// CameraImage: an interface rectangle that shows a picture drawn off-screen by a second camera
// (the inventory's view of the player), named by the renderer's texture handle.
#pragma once

#include "platform/ui/graphic.h"

namespace hm {

class CameraImage : public Graphic {
public:
    // The renderer's texture; 0 draws nothing (headless, or before the first picture).
    unsigned Texture = 0;
    // Off-screen pictures keep their rows bottom-up; the rectangle shows them upright.
    bool IsBottomUp = true;
    // The size, in pixels, the picture should be drawn at; the client sets it from the
    // rectangle's size on screen.
    int PixelWidth = 0;
    int PixelHeight = 0;
};

} // namespace hm
