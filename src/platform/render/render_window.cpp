// RenderWindow: SDL window and GL context set-up.
#include "platform/render/render_window.h"

#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

namespace hm {

namespace {

// Opens an SDL window with a GL context, trying desktop 3.3 core first and ES 3.0 second, and then
// answers questions about size and fullscreen state. Create fills a RenderWindow step by step, so
// an early return lets the destructor release what exists so far. RequestContext must run before a
// window is made, because SDL applies the GL attributes at window creation. Later code reads the
// resulting dialect to prepare matching shader text.
std::string SdlError() {
    const char* text = SDL_GetError();
    return text != nullptr && *text != '\0' ? std::string(text) : std::string("unknown error");
}

bool IsHeadlessDriver(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

void RequestContext(bool isEs) {
    // Clears what the previous attempt set; otherwise the forward-compatible flag of the desktop
    // request would carry over into the ES one.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        isEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, isEs ? 0 : 3);
    // macOS gives a core profile context only when it is forward-compatible. The flag has no place
    // in an ES request.
    if (!isEs)
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return text != nullptr ? std::string(text) : std::string("?");
}

} // namespace

// Releases in reverse order of creation: the context, then its window, then the video subsystem.
// The null checks matter after a Create that stopped early.
RenderWindow::~RenderWindow() {
    if (_context != nullptr)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window != nullptr)
        SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<RenderWindow> RenderWindow::Create(const WindowOptions& options,
                                                   std::string& error) {
    // SDL reads the driver hint while it starts video, so it must be set before the call to
    // SDL_InitSubSystem.
    if (!options.VideoDriver.empty())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, options.VideoDriver.c_str());
    // Dense screens get their full pixel count; the interface scales by PixelScale().
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "cannot start video: " + SdlError();
        return nullptr;
    }
    // Created only after video has started, because the destructor always quits the subsystem and
    // SDL counts starts against quits.
    std::unique_ptr<RenderWindow> window(new RenderWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    window->_videoDriver = driver != nullptr ? driver : "";
    // SDL can start successfully with a driver that shows nothing, so success above does not prove
    // there is a display.
    if (IsHeadlessDriver(window->_videoDriver) && !options.AllowNoDisplay) {
        error = "no display to open a window on (SDL fell back to its \"" + window->_videoDriver +
                "\" video driver; DISPLAY and WAYLAND_DISPLAY are " +
                (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ? "set" : "unset") + ")";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.IsResizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.IsFullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.IsHidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    std::string contextError;
    // Each attempt gets a fresh window, since the pixel format is chosen from the attributes when
    // the window is created. A failed window ends the search, while a failed context moves on to
    // the next kind.
    for (const bool isEs : {false, true}) {
        RequestContext(isEs);
        window->_window =
            SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.Width, 1), std::max(options.Height, 1), flags);
        if (window->_window == nullptr) {
            error = "cannot open a window: " + SdlError();
            return nullptr;
        }
        window->_context = SDL_GL_CreateContext(window->_window);
        if (window->_context != nullptr) {
            window->_dialect = isEs ? GlslDialect::Es300 : GlslDialect::Desktop330;
            break;
        }
        // Collects both reasons, giving text such as "3.3 core: ...; ES 3.0: ..." if neither
        // context can be made.
        contextError += (contextError.empty() ? "" : "; ") +
                        std::string(isEs ? "ES 3.0: " : "3.3 core: ") + SdlError();
        SDL_DestroyWindow(window->_window);
        // Without this reset, the destructor would destroy the same window a second time if the
        // next SDL_CreateWindow failed.
        window->_window = nullptr;
    }
    if (window->_context == nullptr) {
        error = "no OpenGL 3.3 core or ES 3.0 context (" + contextError + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, static_cast<SDL_GLContext>(window->_context));
    // epoxy reports the version as major * 10 + minor, so 3.3 is 33 and ES 3.0 is 30. It asks the
    // current context, hence the call above.
    const int version = epoxy_gl_version();
    const bool isEs = window->_dialect == GlslDialect::Es300;
    if (version < (isEs ? 30 : 33)) {
        error = "the OpenGL context is version " + std::to_string(version / 10) + "." +
                std::to_string(version % 10) + ", below " + (isEs ? "ES 3.0" : "3.3");
        return nullptr;
    }
    window->_description = "OpenGL " + GlText(GL_VERSION) + " on " + GlText(GL_RENDERER) + " (" +
                           window->_videoDriver + ")";
    if (options.IsVsync) {
        // Adaptive sync first: a late frame tears rather than waiting a whole refresh.
        if (SDL_GL_SetSwapInterval(-1) != 0)
            SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return window;
}

void RenderWindow::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool RenderWindow::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so testing for any
    // overlap is true in either fullscreen mode.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

glm::ivec2 RenderWindow::WindowSize() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 RenderWindow::DrawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

float RenderWindow::PixelScale() const {
    const glm::ivec2 points = WindowSize();
    const glm::ivec2 pixels = DrawableSize();
    // A window 1280 points wide with 2560 pixels gives 2. A width of zero gives 1 rather than a
    // division by zero.
    return points.x > 0 ? static_cast<float>(pixels.x) / static_cast<float>(points.x) : 1.0f;
}

void RenderWindow::MakeCurrent() const {
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

void RenderWindow::Present() const {
    SDL_GL_SwapWindow(_window);
}

} // namespace hm
