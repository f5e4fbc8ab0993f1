// RenderTarget: an off-screen colour + depth framebuffer, for tests, screenshots and the second
// camera that shows the player in the inventory.
#pragma once

#include <memory>
#include <string>

#include "platform/render/bitmap.h"

namespace hm {

class RenderTarget {
public:
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Needs a current GL context; null and a reason when the driver refuses the framebuffer.
    static std::unique_ptr<RenderTarget> Create(int width, int height, std::string& error);

    // Draws go here until BindScreen(); the viewport covers the whole target.
    void Bind() const;
    static void BindScreen(int drawableWidth, int drawableHeight);

    // The colour buffer with the top row first (GL's rows are bottom-up).
    Bitmap ReadPixels() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The colour texture, to draw the target's picture inside the interface.
    unsigned ColorTexture() const { return _color; }

private:
    RenderTarget() = default;

    unsigned _framebuffer = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace hm
