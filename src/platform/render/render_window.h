// RenderWindow: the desktop window with its OpenGL context (3.3 core, or ES 3.0 where only
// that exists), size and pixel density, fullscreen switching and presenting frames.
#pragma once

#include <memory>
#include <string>

#include "platform/math/math.h"
#include "platform/render/glsl_source.h"

struct SDL_Window;

namespace hm {

struct WindowOptions {
    std::string Title = "Hollowmere 3D";
    int Width = 1280; // in screen points; the drawable may have more pixels on dense screens
    int Height = 720;
    bool IsFullscreen = false; // borderless, at the desktop's resolution
    bool IsResizable = true;
    bool IsVsync = true;
    bool IsHidden = false;
    // The SDL video driver to use; empty lets SDL choose. Tests name "offscreen".
    std::string VideoDriver;
    // Without this, a run where SDL finds no display (it falls back to its offscreen or dummy
    // driver) fails instead of playing into an invisible window.
    bool AllowNoDisplay = false;
};

class RenderWindow {
public:
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    // Opens the window, creates and makes current its GL context and loads the GL functions.
    // On failure returns null and sets `error` to one line saying why (no display, no GL 3.3 or
    // ES 3.0 context, ...).
    static std::unique_ptr<RenderWindow> Create(const WindowOptions& options, std::string& error);

    SDL_Window* Handle() const { return _window; }
    GlslDialect Dialect() const { return _dialect; }
    // "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe", for logs and bug reports.
    const std::string& Description() const { return _description; }
    const std::string& VideoDriver() const { return _videoDriver; }

    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    bool IsFullscreen() const;

    // Size in screen points (what mouse and touch positions use) and in pixels (what GL draws).
    glm::ivec2 WindowSize() const;
    glm::ivec2 DrawableSize() const;
    // Pixels per point: 2 on a typical high-density screen.
    float PixelScale() const;

    void MakeCurrent() const;
    // Shows the frame drawn since the last call (waits for the display when vsync is on).
    void Present() const;

private:
    RenderWindow() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    GlslDialect _dialect = GlslDialect::Desktop330;
    std::string _description;
    std::string _videoDriver;
};

} // namespace hm
