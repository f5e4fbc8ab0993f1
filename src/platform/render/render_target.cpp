// RenderTarget: framebuffer set-up and read-back.
#include "platform/render/render_target.h"

#include <string>

#include "platform/render/gl_api.h"

namespace hm {

// Owns a framebuffer with a colour texture and a depth-stencil renderbuffer. Create builds and
// checks all three, Bind sends drawing to them, and ReadPixels copies the colour out. The names
// start at zero and are tested here, so a target that Create abandons halfway is released by this
// same destructor. Deleting needs the GL context that made them to be current.
RenderTarget::~RenderTarget() {
    if (_framebuffer != 0)
        glDeleteFramebuffers(1, &_framebuffer);
    if (_color != 0)
        glDeleteTextures(1, &_color);
    if (_depth != 0)
        glDeleteRenderbuffers(1, &_depth);
}

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, std::string& error) {
    // Checked before any GL object is made; 16384 still goes on to the driver, 16385 does not.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error = "render target size " + std::to_string(width) + "x" + std::to_string(height) +
                " is out of range";
        return nullptr;
    }
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->_width = width;
    target->_height = height;
    glGenTextures(1, &target->_color);
    glBindTexture(GL_TEXTURE_2D, target->_color);
    // The null pointer allocates storage without uploading pixels, so the contents are undefined
    // until something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps; without this the
    // texture would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &target->_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target->_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &target->_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->_color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              target->_depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The status is read while the framebuffer is still bound. Both outcomes then leave
    // framebuffer 0 bound, not whatever was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "framebuffer incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return target;
}

// The viewport is not part of a framebuffer's own state, so each switch has to set it again.
void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _width, _height);
}

void RenderTarget::BindScreen(int drawableWidth, int drawableHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
}

Bitmap RenderTarget::ReadPixels() const {
    Bitmap image(_width, _height);
    // The caller's binding is saved and put back, so reading in the middle of a pass does not
    // redirect later draws.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    image.FlipVertically();
    return image;
}

} // namespace hm
