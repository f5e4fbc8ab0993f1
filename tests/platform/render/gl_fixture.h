// One hidden GL window per test program, made with SDL's offscreen driver (Mesa through EGL)
// or, failing that, the default driver (a real or Xvfb display). Tests skip, saying why, when
// neither gives a context.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/render_window.h"

namespace hm::test {

// The hidden window, `width` x `height` pixels: null and every driver's refusal added to
// `reason` when none gives a context. Kept for the whole program and never closed: closing
// unloads the GL driver, whose own few bytes the leak checker would then report from an
// unknown module.
inline RenderWindow* OpenHiddenGlWindow(int width, int height, std::string& reason) {
    for (const char* driver : {"offscreen", ""}) {
        WindowOptions options;
        options.Width = width;
        options.Height = height;
        options.IsHidden = true;
        options.IsVsync = false;
        options.VideoDriver = driver;
        options.AllowNoDisplay = true;
        std::string error;
        if (RenderWindow* window = RenderWindow::Create(options, error).release())
            return window;
        reason += std::string(*driver ? driver : "default") + " driver: " + error + "; ";
    }
    return nullptr;
}

class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!window && reason.empty())
            window = OpenHiddenGlWindow(64, 64, reason);
    }

    void SetUp() override {
        if (!window)
            GTEST_SKIP() << "no OpenGL context in this environment (" << reason
                         << "); run with Mesa installed, e.g. SDL_VIDEODRIVER=offscreen";
        window->MakeCurrent();
    }

    static inline RenderWindow* window = nullptr;
    static inline std::string reason;
};

} // namespace hm::test
