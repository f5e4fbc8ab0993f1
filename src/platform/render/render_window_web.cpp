// RenderWindow in the browser: the page's canvas with a WebGL 2 context (OpenGL ES 3.0 to the
// renderer). The page keeps the canvas's pixel size matched to its shown size.
#include <emscripten/html5.h>

#include "platform/render/gl_api.h"
#include "platform/render/render_window.h"

namespace hm {

namespace {

constexpr const char* CANVAS = "#canvas";

std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "?";
}

} // namespace

RenderWindow::~RenderWindow() {
    if (_context != nullptr)
        emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(
            reinterpret_cast<std::intptr_t>(_context)));
}

std::unique_ptr<RenderWindow> RenderWindow::Create(const WindowOptions& /*options*/,
                                                   std::string& error) {
    std::unique_ptr<RenderWindow> window(new RenderWindow());
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = false;
    // Screenshots read the back buffer after the frame; the page's test takes them too.
    attributes.preserveDrawingBuffer = true;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(CANVAS, &attributes);
    if (context <= 0) {
        error = "this browser gives no WebGL 2 context";
        return nullptr;
    }
    window->_context = reinterpret_cast<void*>(static_cast<std::intptr_t>(context));
    window->_dialect = GlslDialect::Es300;
    window->_videoDriver = "browser";
    window->MakeCurrent();
    window->_description = GlText(GL_VERSION) + " on " + GlText(GL_RENDERER);
    return window;
}

void RenderWindow::SetFullscreen(bool fullscreen) {
    // The browser grants full screen only inside a tap or key handler; asked for elsewhere it
    // is deferred to the next one.
    if (fullscreen)
        emscripten_request_fullscreen(CANVAS, EM_TRUE);
    else
        emscripten_exit_fullscreen();
}

bool RenderWindow::IsFullscreen() const {
    EmscriptenFullscreenChangeEvent status;
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
           status.isFullscreen;
}

glm::ivec2 RenderWindow::WindowSize() const {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size(CANVAS, &width, &height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

glm::ivec2 RenderWindow::DrawableSize() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(CANVAS, &width, &height);
    return {width, height};
}

float RenderWindow::PixelScale() const {
    const glm::ivec2 points = WindowSize();
    return points.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(points.x)
                        : 1.0f;
}

void RenderWindow::MakeCurrent() const {
    emscripten_webgl_make_context_current(
        static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<std::intptr_t>(_context)));
}

void RenderWindow::Present() const {
    // The browser shows the canvas when the animation frame's callback returns.
}

} // namespace hm
