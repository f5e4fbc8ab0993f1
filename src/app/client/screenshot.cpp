// Reading the back buffer into a picture.
#include "app/client/screenshot.h"

#include "platform/render/gl_api.h"
#include "platform/render/png_file.h"

namespace hm {

Bitmap ReadFramebuffer(glm::ivec2 size) {
    Bitmap picture(size.x, size.y);
    if (picture.IsEmpty())
        return picture;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Bytes());
    // GL's rows run bottom-up.
    picture.FlipVertically();
    // The window's alpha is whatever blending left there; a screenshot is opaque.
    for (Rgba8& p : picture.Pixels())
        p.a = 255;
    return picture;
}

bool SaveScreenshot(glm::ivec2 size, const std::filesystem::path& path, std::string& error) {
    return WritePng(ReadFramebuffer(size), path, error);
}

} // namespace hm
